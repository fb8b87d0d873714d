#include "documents/elements.h"

#include <algorithm>
#include <array>

namespace {

// Phrasing elements that sit inside a line of text. <br>, <img> and the
// other replaced or void elements are not among them: a word does not
// run across them.
constexpr std::array<std::string_view, 34> kInline = {
    "a",    "abbr", "acronym", "b",    "bdi", "bdo",  "big",    "cite",  "code",   "data", "del", "dfn",
    "em",   "font", "i",       "ins",  "kbd", "label", "mark",  "nobr",  "q",      "s",    "samp", "small",
    "span", "strike", "strong", "sub", "sup", "time", "tt",     "u",     "var",    "wbr"};

// Text that is no text to read (code, styles, the window's title, form
// fields the browser draws), or raw text that holds no elements, or
// readings already given: ruby put in there would show as text, break the
// element or add a second reading.
constexpr std::array<std::string_view, 20> kSkipped = {
    "script", "style",  "template", "title",  "textarea", "ruby",    "rt",       "rp",     "rb",   "rtc",
    "select", "option", "optgroup", "datalist", "noscript", "iframe", "noembed", "noframes", "xmp", "plaintext"};

bool Among(std::string_view name, const auto& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

Element_kind Kind_of_element(std::string_view name) {
  if (Among(name, kInline)) return Element_kind::inline_text;
  if (Among(name, kSkipped) || name == "svg" || name == "math" || name == "head") return Element_kind::skipped;
  return Element_kind::block;
}
