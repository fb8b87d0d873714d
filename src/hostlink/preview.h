#pragma once
// The HTML preview document that the host's second Edit control shows.

#include <string>
#include <string_view>

#include "sub/gcsv/gcsv.h"

// Fixed head and tail of the document.
extern const std::string_view kPreviewHeader;
extern const std::string_view kPreviewFooter;

// The text annotated with ruby markup (whatever config.ini says), line
// breaks (CR LF or LF) turned into "<br>", tabs into four "&nbsp;", and
// the whole put between header and footer. Nothing is escaped.
std::string html_preview(std::string_view text, const Csvlist& csvlist);
