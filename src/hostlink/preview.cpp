#include "hostlink/preview.h"

#include "sub/kana/analyser.h"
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

std::string html_preview(std::string_view text, const Csvlist& csvlist) {
  std::string out(kPreviewHeader);
  out.reserve(kPreviewHeader.size() + text.size() * 3 + kPreviewFooter.size());
  Preview_filter filter;
  filter.Feed(Gokana(Preview_config(), text, csvlist), out);
  filter.Finish(out);
  out.append(kPreviewFooter);
  return out;
}
