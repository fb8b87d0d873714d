/*
 * Finds the chapters of a book in two steps, each an expat parse whose start-tag handler fills a
 * small struct. Find_rootfile takes the package document's path from the container XML. Read_spine
 * then collects that document's manifest and spine, and joins them only after the parse ends,
 * turning each href into an entry name with Resolve_href. Failures come back as text in the
 * result's error, and nothing is kept between calls.
 */
#include "documents/epub_package.h"

#include <expat.h>

#include <climits>
#include <map>
#include <memory>
#include <set>

namespace {

// An element's or attribute's name without its namespace prefix: the
// package vocabulary is matched by local name, as readers do.
std::string_view Local_name(const XML_Char* name) {
  std::string_view n(name);
  auto colon = n.rfind(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// Expat hands attributes over as name, value, name, value, ended by a null pointer, hence the step
// of two. The value returned belongs to expat and lasts only for the handler's call, so handlers
// copy it into a std::string.
const XML_Char* Attribute(const XML_Char** attributes, std::string_view name) {
  for (auto a = attributes; *a; a += 2) {
    if (Local_name(a[0]) == name) return a[1];
  }
  return nullptr;
}

struct Parser_deleter {
  void operator()(XML_Parser p) const { XML_ParserFree(p); }
};
using Parser = std::unique_ptr<std::remove_pointer_t<XML_Parser>, Parser_deleter>;

// Parses `xml` whole with `handler` as user data; the message of expat,
// with its line, when it is not well-formed XML.
std::string Parse(std::string_view xml, XML_StartElementHandler start, void* handler) {
  // XML_Parse takes its length as an int, so a larger size would not survive the cast below.
  if (xml.size() > static_cast<std::size_t>(INT_MAX)) return "too large to be read as XML";
  // This parser does no namespace processing: names arrive as written, such as "opf:item", and
  // Local_name cuts the prefix.
  Parser parser(XML_ParserCreate(nullptr));
  if (!parser) return "out of memory";
  XML_SetUserData(parser.get(), handler);
  XML_SetStartElementHandler(parser.get(), start);
  // XML_TRUE marks this as the last piece of input, so a document cut off midway is an error.
  if (XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), XML_TRUE) == XML_STATUS_OK) return {};
  return "not well-formed XML (line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " +
         XML_ErrorString(XML_GetErrorCode(parser.get())) + ")";
}

struct Container_handler {
  std::string first;    // the first rootfile's full-path
  std::string package;  // the first one of the package media type
};

void Container_start(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& h = *static_cast<Container_handler*>(data);
  if (Local_name(name) != "rootfile") return;
  const XML_Char* path = Attribute(attributes, "full-path");
  if (!path || !*path) return;
  if (h.first.empty()) h.first = path;
  const XML_Char* type = Attribute(attributes, "media-type");
  if (h.package.empty() && type && std::string_view(type) == "application/oebps-package+xml") h.package = path;
}

struct Manifest_item {
  std::string href;
  std::string media_type;
};

struct Package_handler {
  std::string version;
  bool in_manifest = false;
  bool in_spine = false;
  bool has_spine = false;
  std::map<std::string, Manifest_item> manifest;
  std::vector<std::string> spine;  // idrefs, in order
};

// Only start tags are seen, so a section counts as open until another element handled here closes
// it; the two flags are never both true.
void Package_start(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& h = *static_cast<Package_handler*>(data);
  auto local = Local_name(name);
  if (local == "package") {
    if (const XML_Char* v = Attribute(attributes, "version")) h.version = v;
  } else if (local == "manifest") {
    h.in_manifest = true;
    h.in_spine = false;
  } else if (local == "spine") {
    h.in_spine = true;
    h.in_manifest = false;
    h.has_spine = true;
  } else if (local == "item" && h.in_manifest) {
    const XML_Char* id = Attribute(attributes, "id");
    const XML_Char* href = Attribute(attributes, "href");
    const XML_Char* type = Attribute(attributes, "media-type");
    // emplace keeps the first item when an id repeats. A missing media type becomes empty, which
    // Read_spine passes over.
    if (id && href) h.manifest.emplace(id, Manifest_item{href, type ? type : ""});
  } else if (local == "itemref" && h.in_spine) {
    if (const XML_Char* idref = Attribute(attributes, "idref")) h.spine.push_back(idref);
  } else if (local == "guide" || local == "bindings" || local == "collection") {
    h.in_manifest = h.in_spine = false;
  }
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Rootfile_result Find_rootfile(std::string_view container_xml) {
  Container_handler h;
  if (std::string error = Parse(container_xml, Container_start, &h); !error.empty()) return {{}, error};
  std::string path = h.package.empty() ? h.first : h.package;
  if (path.empty()) return {{}, "names no package document (rootfile full-path)"};
  return {path, {}};
}

std::string Resolve_href(std::string_view base, std::string_view href) {
  // The fragment is cut before decoding, so an escaped "%23" stays part of the name.
  href = href.substr(0, href.find('#'));
  if (href.empty() || href.front() == '/') return {};
  // A scheme ("http:", "urn:") before any slash: not an entry of the book.
  auto colon = href.find(':');
  // With no slash, find gives npos, which is above every colon's place; "a/b:c" passes, "urn:x"
  // does not.
  if (colon != std::string_view::npos && colon < href.find('/')) return {};
  std::string decoded;
  for (std::size_t i = 0; i < href.size(); ++i) {
    if (href[i] != '%') {
      decoded += href[i];
      continue;
    }
    if (i + 2 >= href.size()) return {};
    int high = Hex(href[i + 1]);
    int low = Hex(href[i + 2]);
    if (high < 0 || low < 0) return {};
    // "%41" gives 4 * 16 + 1 = 65, the letter A.
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  std::vector<std::string> segments;
  auto folder_end = base.rfind('/');
  // Base "OPS/book.opf" and href "../Text/a%20b.xhtml" join as "OPS/../Text/a b.xhtml", which the
  // loop below reduces to "Text/a b.xhtml".
  std::string joined = folder_end == std::string_view::npos ? decoded
                                                            : std::string(base.substr(0, folder_end + 1)) + decoded;
  std::size_t start = 0;
  while (start <= joined.size()) {
    auto end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    std::string segment = joined.substr(start, end - start);
    if (segment == "..") {
      if (segments.empty()) return {};
      segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(std::move(segment));
    }
    start = end + 1;
  }
  std::string name;
  for (const auto& s : segments) name += (name.empty() ? "" : "/") + s;
  return name;
}

Spine_result Read_spine(std::string_view package_xml, std::string_view package_path) {
  Package_handler h;
  if (std::string error = Parse(package_xml, Package_start, &h); !error.empty()) return {{}, error};
  if (!h.has_spine) return {{}, "has no spine"};
  // EPUB 2 books may list HTML (text/html) in their spine; an EPUB 3
  // book's HTML content documents are XHTML.
  bool epub2 = h.version.empty() || h.version.front() == '2' || h.version.front() == '1';
  Spine_result result;
  std::set<std::string> seen;
  for (const auto& idref : h.spine) {
    auto item = h.manifest.find(idref);
    if (item == h.manifest.end()) return {{}, "the spine's itemref \"" + idref + "\" names no manifest item"};
    const auto& type = item->second.media_type;
    bool xhtml = type == "application/xhtml+xml";
    // Tested before the href is resolved, so an item of another type cannot fail the book by its
    // href. A missing version counts as EPUB 2.
    if (!xhtml && !(epub2 && type == "text/html")) continue;
    std::string name = Resolve_href(package_path, item->second.href);
    if (name.empty()) {
      return {{}, "the spine's item \"" + idref + "\" (href \"" + item->second.href + "\") is not in the book"};
    }
    // insert copies the name into the set before it is moved into the result; a document listed
    // twice keeps its first place.
    if (seen.insert(name).second) result.documents.push_back({std::move(name), xhtml});
  }
  return result;
}
