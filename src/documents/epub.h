#pragma once
// Readings for an EPUB book (2 or 3): every content document of the spine
// annotated as markup.h does, on every thread; every other entry copied
// byte for byte; `mimetype` written first and stored.

#include <string>
#include <string_view>

#include "documents/markup.h"

// What the entry `mimetype` of every EPUB holds.
inline constexpr std::string_view kEpubMimetype = "application/epub+zip";

// Whether `bytes` begin as an EPUB does: a ZIP whose first entry is
// `mimetype`, stored, holding kEpubMimetype. Needs no ZIP library
// (epub_sniff.cpp): the command asks it of every input.
bool Looks_like_epub(std::string_view bytes);

struct Epub_result {
  std::string book;   // the annotated book, a ZIP archive
  std::string error;  // why the book could not be read; empty when it was
};

// Annotates the book `bytes`.
Epub_result Annotate_epub(std::string_view bytes, const Markup_settings& settings);
