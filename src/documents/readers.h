#pragma once
// The document readers as one table, as the command takes them: on Linux
// from the module furigana_documents.so, loaded the first time a document
// comes (so that a plain text never loads the ZIP, XML and HTML libraries
// with their own, at every start); on Windows from the program itself.
// The module has no engine of its own: the engine's three entry points
// that the readers use come from the program that loads it.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "documents/epub.h"
#include "documents/markup.h"
#include "sub/config.h"

struct Document_engine {
  std::string (*gokana)(const Config&, std::string_view, const Csvlist&, const Reading&);
  void (*run_tasks)(std::size_t, const std::function<void(std::size_t)>&);
  unsigned (*jobs)();
};

// The sizes of what passes between the program and the module, which a
// build of the same version with other settings or readings would change.
inline constexpr std::size_t kReadersLayout = sizeof(Markup_settings) | sizeof(Config) << 16 | sizeof(Reading) << 32 |
                                              sizeof(Epub_result) << 48;

struct Document_readers {
  std::string_view version;  // of the furigana they were built with
  std::size_t layout;        // kReadersLayout where they were built
  Epub_result (*annotate_epub)(std::string_view, const Markup_settings&);
  Markup_result (*annotate_markup)(std::string_view, bool, const Markup_settings&);
};

// The module's one function: `furigana_document_readers(engine)` keeps
// the engine for the readers and returns their table. The program and the
// module must come from the same build (the version and the layout say so).
inline constexpr char kDocumentReadersSymbol[] = "furigana_document_readers";
using Document_readers_function = const Document_readers* (*)(const Document_engine*);
