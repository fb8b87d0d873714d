/*
 * Builds the HTML preview by running annotated text through a line-break filter between a fixed
 * head and foot. Preview_document passes each piece from Each_token_output through one
 * Preview_filter and hands the result to its callback; html_preview segments the text and collects
 * those pieces into one string.
 */
#include "hostlink/preview.h"

#include "sub/kana/segmentation.h"
#include "sub/kana/kana.h"

const std::string_view kPreviewHeader =
    "<!DOCTYPE html>\n"
    "<html lang=\"ja\">\n"
    "<head>\n"
    "\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n"
    "\t<title></title>\n"
    "\t<style>\n"
    "\tpre {\n"
    "\tfont-size: 0;\n"
    "\tword-wrap: break-word;\n"
    "\t}\n"
    "\t</style></head>\n"
    "<body><pre><font face=\"MS UI Gothic\">\n";

const std::string_view kPreviewFooter = "\n</font></pre></body>\n</html>";

const Config& Preview_config() {
  static const Config hconf = Ruby_config();
  return hconf;
}

void Preview_filter::Feed(std::string_view piece, std::string& out) {
  for (const char c : piece) {
    if (pending_cr) {
      pending_cr = false;
      if (c == '\n') {
        out.append("<br>");
        continue;
      }
      // The held CR was a lone one. The current character is still handled below, so CR CR LF
      // gives one CR and one line-break tag.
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

void Preview_document(std::string_view text, const Segmentation& seg, const Csvlist& csvlist,
                      const std::function<void(std::string_view)>& out, const Reading& readmode) {
  out(kPreviewHeader);
  // One filter serves the whole text, since a CR LF may be split between two pieces; its Finish
  // has to follow the last piece and precede the footer, to release a CR still held.
  Preview_filter filter;
  std::string html;
  Each_token_output(text, seg, Preview_config(), csvlist, [&](std::string_view piece) {
    html.clear();
    filter.Feed(piece, html);
    out(html);
  }, readmode);
  html.clear();
  filter.Finish(html);
  out(html);
  out(kPreviewFooter);
}

std::string html_preview(std::string_view text, const Csvlist& csvlist, const Reading& readmode) {
  std::string document;
  document.reserve(kPreviewHeader.size() + text.size() * 3 + kPreviewFooter.size());
  Preview_document(text, Segment(text, readmode), csvlist, [&](std::string_view piece) { document.append(piece); },
                   readmode);
  return document;
}
