#pragma once
// The HTML preview document that the host's second Edit control shows.

#include <string>
#include <string_view>

#include "sub/config.h"
#include "sub/gcsv/gcsv.h"

// Fixed head and tail of the document.
extern const std::string_view kPreviewHeader;
extern const std::string_view kPreviewFooter;

// The preview's own markup, whatever config.ini says: HTML ruby.
const Config& Preview_config();

// Turns the line breaks of annotated text into "<br>" (CR LF once, a lone
// LF once; a lone CR stays) and tabs into four "&nbsp;", piece by piece:
// a CR at the end of one piece waits to see whether the next begins with LF.
struct Preview_filter {
  void Feed(std::string_view piece, std::string& out);
  void Finish(std::string& out);
  bool pending_cr = false;
};

// The text annotated with the preview's markup, filtered, between header
// and footer. Nothing is escaped.
std::string html_preview(std::string_view text, const Csvlist& csvlist);
