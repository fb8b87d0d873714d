/*
 * Turns a format's name, matched exactly and in lower case, into the markup strings for it: what
 * opens and closes a reading, then what goes before and after the whole group.
 */
#include "furigana/formats.h"

std::optional<Format> Parse_format(std::string_view name) {
  if (name == "ruby") return Format::ruby;
  if (name == "rp") return Format::rp;
  if (name == "aozora") return Format::aozora;
  if (name == "brackets") return Format::brackets;
  if (name == "parens") return Format::parens;
  return std::nullopt;
}

std::string_view Format_names() { return "ruby, rp, aozora, brackets, parens"; }

Config Format_markup(Format format) {
  switch (format) {
    case Format::ruby:
      return Ruby_config();
    case Format::rp:
      return Config{"<rp>(</rp><rt>", "</rt><rp>)</rp>", "<ruby>", "</ruby>"};
    case Format::aozora:
      return Config{"《", "》", "｜", ""};
    case Format::brackets:
      // The blank marks where the base starts, as in " 漢字[かんじ]".
      return Config{"[", "]", " ", ""};
    case Format::parens:
      return Config{"(", ")", "", ""};
  }
  return Ruby_config();
}
