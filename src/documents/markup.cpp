// Annotate_markup: the document's charset, the ruby of an earlier run
// taken out, the blocks of text read by the parser of its kind, and the
// readings of each block put in between the document's own bytes.

#include "documents/markup.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "documents/block_ruby.h"
#include "documents/charset.h"
#include "documents/html_blocks.h"
#include "documents/strip.h"
#include "documents/xhtml_blocks.h"

Markup_result Annotate_markup(std::string_view document, bool xhtml, const Markup_settings& settings) {
  Markup_result result;
  const Charset_found charset = Document_charset(document);
  if (!charset.error.empty()) {
    result.error = charset.error;
    return result;
  }
  std::string stripped = Strip_inserted_ruby(document);
  if (settings.strip) {
    result.document = std::move(stripped);
    return result;
  }
  if (settings.csvlist == nullptr) {
    result.error = "no kanji reading table was given";
    return result;
  }
  const Decoded_document decoded = Decode_document(stripped, charset.charset);
  std::vector<Text_block> blocks;
  if (xhtml) {
    Xhtml_blocks read = Read_xhtml_blocks(decoded.text);
    if (!read.error.empty()) {
      result.error = std::move(read.error);
      return result;
    }
    blocks = std::move(read.blocks);
  } else if (Html_parser_built()) {
    blocks = Html_blocks(decoded.text);
  } else {
    result.error = "this build of the program has no HTML5 parser: it reads XHTML documents and EPUB 3 books, not HTML";
    return result;
  }
  Inserts inserts;
  for (const Text_block& block : blocks) Append_block_ruby(block, settings, inserts);
  // The parser may meet the text in another order than the source's (a
  // table's stray text goes before the table).
  const auto before = [](const Insertion& a, const Insertion& b) { return a.at < b.at; };
  std::vector<Insertion>& places = inserts.places;
  if (!std::is_sorted(places.begin(), places.end(), before)) std::stable_sort(places.begin(), places.end(), before);
  std::string& out = result.document;
  out.reserve(stripped.size() + stripped.size() / 2);
  std::size_t done = 0;
  for (const Insertion& insert : places) {
    const std::string_view text = std::string_view(inserts.text).substr(insert.begin, insert.size);
    const std::size_t at = Source_offset(decoded, insert.at);
    out.append(stripped, done, at - done);
    if (charset.charset == Charset::utf8) {
      out.append(text);
    } else if (const std::optional<std::string> encoded = Encode_in(text, charset.charset)) {
      out.append(*encoded);
    } else {
      result.document.clear();
      result.error = "a reading cannot be written in the document's charset: " + std::string(text);
      return result;
    }
    done = at;
  }
  out.append(stripped, done);
  return result;
}
