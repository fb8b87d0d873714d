#pragma once
// The HTML preview document that the host's second Edit control shows.

#include <functional>
#include <string>
#include <string_view>

#include "sub/config.h"
#include "sub/gcsv/gcsv.h"
#include "sub/reading.h"

// Fixed head and tail of the document.
extern const std::string_view kPreviewHeader;
extern const std::string_view kPreviewFooter;

// The preview's own markup, whatever config.ini says: HTML ruby.
const Config& Preview_config();

struct Segmentation;

// The document in pieces, in order, to `out`: the header, the text
// (segmented beforehand) annotated with the preview's markup and filtered,
// the footer. Nothing is escaped.
void Preview_document(std::string_view text, const Segmentation& seg, const Csvlist& csvlist,
                      const std::function<void(std::string_view)>& out, const Reading& readmode = {});

// Part k of the document (the segmentation's part k): the header before
// the first part, the footer after the last. The parts joined in order
// are the document.
void Preview_part(std::string_view text, const Segmentation& seg, std::size_t k, const Csvlist& csvlist,
                  const std::function<void(std::string_view)>& out, const Reading& readmode = {});

// The whole document as one text.
std::string html_preview(std::string_view text, const Csvlist& csvlist, const Reading& readmode = {});
