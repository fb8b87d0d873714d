/*
 * Recognises an input's kind from a kind's name or a file's extension, and foreign files from
 * their first bytes. The first two lookups give nullopt for what they don't know, the last an
 * empty view. The functions share no state and need no order of calls.
 */
#include "furigana/input_kind.h"

#include <array>
#include <utility>

#include "text/trim.h"

std::optional<Input_kind> Parse_input_kind(std::string_view name) {
  if (name == "text") return Input_kind::text;
  if (name == "html") return Input_kind::html;
  if (name == "xhtml") return Input_kind::xhtml;
  if (name == "epub") return Input_kind::epub;
  return std::nullopt;
}

std::optional<Input_kind> Kind_from_name(std::string_view file) {
  const std::size_t dot = file.rfind('.');
  const std::size_t slash = file.find_last_of("/\\");
  // A dot before the last slash belongs to a folder: "a.b/c" has its dot at 1 and its slash at 3,
  // so no extension. The npos test is needed because npos exceeds every index, and "a.html" would
  // otherwise be refused.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::nullopt;
  const std::string extension = Ascii_lower(file.substr(dot + 1));
  if (extension == "html" || extension == "htm") return Input_kind::html;
  if (extension == "xhtml" || extension == "xht") return Input_kind::xhtml;
  if (extension == "epub") return Input_kind::epub;
  return std::nullopt;
}

std::string_view Kind_shown(Input_kind kind) {
  switch (kind) {
    case Input_kind::html:
      return "an HTML document";
    case Input_kind::xhtml:
      return "an XHTML document";
    case Input_kind::epub:
      return "an EPUB book";
    case Input_kind::text:
      break;
  }
  return "a text";
}

std::string_view Binary_signature(std::string_view head) {
  // The first bytes of the files a text is most often mistaken for.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kSignatures = {{
      {"PK\x03\x04", "a ZIP archive"},
      {"PK\x05\x06", "a ZIP archive"},
      {"\x89PNG\r\n\x1A\n", "a PNG image"},
      {"\xFF\xD8\xFF", "a JPEG image"},
      {"GIF87a", "a GIF image"},
      {"GIF89a", "a GIF image"},
      {"%PDF-", "a PDF document"},
      {"\x1F\x8B", "a gzip archive"},
      {"\xFD" "7zXZ\x00", "an xz archive"},
      {"\x7F" "ELF", "a program"},
  }};
  for (const auto& [bytes, what] : kSignatures) {
    if (head.starts_with(bytes)) return what;
  }
  // The length is tested first because substr(8) throws on a head shorter than 8 bytes. Bytes 4 to
  // 7 lie between the two tags and are not compared.
  if (head.size() >= 12 && head.starts_with("RIFF") && head.substr(8, 4) == "WEBP") return "a WebP image";
  return {};
}
