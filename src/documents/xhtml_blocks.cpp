#include "documents/xhtml_blocks.h"

#include <expat.h>

#include <limits>
#include <memory>

#include "documents/elements.h"

namespace {

struct Parser_deleter {
  void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

struct Reader {
  XML_Parser parser = nullptr;
  std::string_view document;
  std::vector<Text_block> blocks;
  Text_block current;
  std::size_t nodes = 0;
  std::size_t skipped_depth = 0;  // inside an element whose text is left alone
  bool in_cdata = false;
  // The text read since the last markup: one text node, [begin, end).
  std::size_t text_begin = 0;
  std::size_t text_end = 0;
  bool has_text = false;
  std::size_t covered = 0;  // the end of the text read so far

  void End_text() {
    if (!has_text) return;
    has_text = false;
    Append_text_node(document.substr(text_begin, text_end - text_begin), text_begin, nodes++, true, current);
  }
  void End_block() {
    End_text();
    if (!current.empty()) blocks.push_back(std::move(current));
    current.clear();
  }
};

// "xhtml:p" and "p" alike, in lower case.
std::string Local_name(const XML_Char* name) {
  std::string_view s(name);
  if (const std::size_t colon = s.rfind(':'); colon != std::string_view::npos) s.remove_prefix(colon + 1);
  std::string lower(s);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

void XMLCALL Start(void* data, const XML_Char* name, const XML_Char**) {
  auto& r = *static_cast<Reader*>(data);
  if (r.skipped_depth > 0) {
    ++r.skipped_depth;
    return;
  }
  const Element_kind kind = Kind_of_element(Local_name(name));
  if (kind == Element_kind::inline_text) {
    r.End_text();
    return;
  }
  r.End_block();
  if (kind == Element_kind::skipped) r.skipped_depth = 1;
}

void XMLCALL End(void* data, const XML_Char* name) {
  auto& r = *static_cast<Reader*>(data);
  if (r.skipped_depth > 0) {
    --r.skipped_depth;
    return;
  }
  if (Kind_of_element(Local_name(name)) == Element_kind::inline_text) {
    r.End_text();
  } else {
    r.End_block();
  }
}

void XMLCALL Characters(void* data, const XML_Char*, int) {
  auto& r = *static_cast<Reader*>(data);
  if (r.skipped_depth > 0 || r.in_cdata) return;
  const XML_Index index = XML_GetCurrentByteIndex(r.parser);
  const int count = XML_GetCurrentByteCount(r.parser);
  if (index < 0 || count <= 0) return;  // text of an entity's replacement: no place of its own
  const auto begin = static_cast<std::size_t>(index);
  const std::size_t end = begin + static_cast<std::size_t>(count);
  // Every byte is text of one node only: the pieces of an entity's
  // replacement all stand at its reference.
  if (end > r.document.size() || begin < r.covered) return;
  r.covered = end;
  if (r.has_text && begin == r.text_end) {
    r.text_end = end;
    return;
  }
  r.End_text();
  r.has_text = true;
  r.text_begin = begin;
  r.text_end = end;
}

void XMLCALL Cdata_start(void* data) {
  auto& r = *static_cast<Reader*>(data);
  r.End_text();
  r.in_cdata = true;
}

void XMLCALL Cdata_end(void* data) { static_cast<Reader*>(data)->in_cdata = false; }

// Comments and processing instructions end the text node before them.
void XMLCALL Comment(void* data, const XML_Char*) { static_cast<Reader*>(data)->End_text(); }
void XMLCALL Instruction(void* data, const XML_Char*, const XML_Char*) { static_cast<Reader*>(data)->End_text(); }

// An entity the parser does not know (&nbsp; of the XHTML DTD, which is
// not read): its reference stays as it is, text like any other.
void XMLCALL Skipped_entity(void* data, const XML_Char*, int) { Characters(data, nullptr, 0); }

}  // namespace

Xhtml_blocks Read_xhtml_blocks(std::string_view document) {
  Xhtml_blocks result;
  const std::unique_ptr<XML_ParserStruct, Parser_deleter> parser(XML_ParserCreate("UTF-8"));
  if (!parser) {
    result.error = "cannot start the XML parser";
    return result;
  }
  if (document.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    result.error = "the document is too large for the XML parser";
    return result;
  }
  Reader reader;
  reader.parser = parser.get();
  reader.document = document;
  XML_SetUserData(parser.get(), &reader);
  XML_SetElementHandler(parser.get(), Start, End);
  XML_SetCharacterDataHandler(parser.get(), Characters);
  XML_SetCdataSectionHandler(parser.get(), Cdata_start, Cdata_end);
  XML_SetCommentHandler(parser.get(), Comment);
  XML_SetProcessingInstructionHandler(parser.get(), Instruction);
  XML_SetSkippedEntityHandler(parser.get(), Skipped_entity);
  if (XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), XML_TRUE) == XML_STATUS_ERROR) {
    result.error = "the XHTML document is not well-formed: line " +
                   std::to_string(XML_GetCurrentLineNumber(parser.get())) + ", column " +
                   std::to_string(XML_GetCurrentColumnNumber(parser.get()) + 1) + ": " +
                   XML_ErrorString(XML_GetErrorCode(parser.get()));
    return result;
  }
  reader.End_block();
  result.blocks = std::move(reader.blocks);
  return result;
}
