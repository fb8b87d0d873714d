/*
 * Works byte by byte, as CR, LF and tab never occur inside a multibyte UTF-8 character.
 */
#include "sub/output/preview_filter.h"

void Preview_filter::Feed(std::string_view piece, std::string& out) {
  for (const char c : piece) {
    if (pending_cr) {
      pending_cr = false;
      if (c == '\n') {
        out.append("<br>");
        continue;
      }
      // The held CR was a lone one; c is still handled below and may be another CR.
      out += '\r';
    }
    if (c == '\r') {
      pending_cr = true;
    } else if (c == '\n') {
      out.append("<br>");
    } else if (c == '\t') {
      out.append("&nbsp;&nbsp;&nbsp;&nbsp;");
    } else {
      out += c;
    }
  }
}

void Preview_filter::Finish(std::string& out) {
  if (pending_cr) out += '\r';
  pending_cr = false;
}
