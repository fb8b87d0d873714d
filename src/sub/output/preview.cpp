/*
 * Builds the HTML preview one part at a time and hands it to a callback in pieces. Annotated text
 * goes from Each_part_output through a Preview_filter to `out`. Each part has its own filter, so
 * it can be made without the parts before it; a line break split between two parts is settled by
 * looking ahead in the text.
 */
#include "sub/output/preview.h"

#include "sub/analysis/segmentation.h"
#include "sub/output/gokana.h"
#include "sub/output/preview_filter.h"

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

void Preview_part(std::string_view text, const Segmentation& seg, std::size_t k, const Csvlist& csvlist,
                  const std::function<void(std::string_view)>& out, const Reading& readmode) {
  const std::size_t parts = seg.parts.size();
  if (k == 0) out(kPreviewHeader);
  Preview_filter filter;
  std::string html;
  const auto feed = [&](std::string_view piece) {
    // The buffer is reused, so the view given to `out` holds just until the next piece.
    html.clear();
    filter.Feed(piece, html);
    out(html);
  };
  Each_part_output(text, seg.parts[k], Preview_config(), csvlist, feed, readmode);
  // A CR at the end of a part and an LF at the start of the next are one
  // line break, which the next part writes.
  const bool lf_next = k + 1 < parts && text[seg.parts[k + 1].begin] == '\n';
  html.clear();
  // For "a\r" before "\nb", the held CR is dropped here and the next part's new filter turns the
  // LF into one <br>.
  if (!(filter.pending_cr && lf_next)) filter.Finish(html);
  out(html);
  if (k + 1 == parts) out(kPreviewFooter);
}

void Preview_document(std::string_view text, const Segmentation& seg, const Csvlist& csvlist,
                      const std::function<void(std::string_view)>& out, const Reading& readmode) {
  for (std::size_t k = 0; k < seg.parts.size(); ++k) Preview_part(text, seg, k, csvlist, out, readmode);
}

std::string html_preview(std::string_view text, const Csvlist& csvlist, const Reading& readmode) {
  std::string document;
  document.reserve(kPreviewHeader.size() + text.size() * 3 + kPreviewFooter.size());
  // The same readmode must go to both calls, as the parts depend on it.
  Preview_document(text, Segment(text, readmode), csvlist, [&](std::string_view piece) { document.append(piece); },
                   readmode);
  return document;
}
