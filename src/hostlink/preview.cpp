#include "hostlink/preview.h"

#include "sub/config.h"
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

std::string html_preview(std::string_view text, const Csvlist& csvlist) {
  static const Config hconf = Ruby_config();
  const std::string annotated = Gokana(hconf, text, csvlist);
  std::string out;
  out.reserve(kPreviewHeader.size() + annotated.size() + annotated.size() / 8 + kPreviewFooter.size());
  out.append(kPreviewHeader);
  // Left to right: CR LF is one break, a lone LF is one, a lone CR stays.
  for (std::size_t i = 0; i < annotated.size(); ++i) {
    const char c = annotated[i];
    if (c == '\r' && i + 1 < annotated.size() && annotated[i + 1] == '\n') {
      out.append("<br>");
      ++i;
    } else if (c == '\n') {
      out.append("<br>");
    } else if (c == '\t') {
      out.append("&nbsp;&nbsp;&nbsp;&nbsp;");
    } else {
      out += c;
    }
  }
  out.append(kPreviewFooter);
  return out;
}
