#pragma once
// What a book's XML says about where its chapters are: the container's
// package document, and the package document's spine.

#include <string>
#include <string_view>
#include <vector>

// A content document of the spine, in reading order, each once.
struct Spine_document {
  std::string name;  // the ZIP entry: the href resolved against the package document, percent-decoded
  bool xhtml = true; // application/xhtml+xml; false for an EPUB 2 book's text/html
};

struct Spine_result {
  std::vector<Spine_document> documents;
  std::string error;  // empty when the package document could be read
};

struct Rootfile_result {
  std::string path;   // META-INF/container.xml's first package document
  std::string error;  // empty when it was found
};

// The full-path of the first rootfile of META-INF/container.xml (of media
// type application/oebps-package+xml, when any has one).
Rootfile_result Find_rootfile(std::string_view container_xml);

// The content documents of the spine of the package document
// `package_xml`, which lies in the book at `package_path`. Spine items of
// other media types (SVG, say) are left out: they are copied as they are.
Spine_result Read_spine(std::string_view package_xml, std::string_view package_path);

// `href`, relative to the folder of `base` (an entry name), as an entry
// name: percent-decoded, "." and ".." resolved. Empty when it is no name of
// an entry of the book (it climbs above the book's root, is absolute, has a
// scheme or a bad escape).
std::string Resolve_href(std::string_view base, std::string_view href);
