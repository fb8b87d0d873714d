#pragma once

#include <string>

#include "documents/readers.h"

// The document readers: on Linux from furigana_documents.so, beside the
// program (its build folder) or in the library folder of its install,
// loaded on the first call; null, with `error` saying why, when the module
// is missing, broken or of another build. On Windows the program's own.
const Document_readers* Load_document_readers(std::string& error);
