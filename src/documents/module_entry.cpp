// The entry of furigana_documents.so: the readers' table, and the
// engine's entry points as the readers call them, each passed on to the
// program's own (nothing of the engine is in the module).

#include "documents/readers.h"
#include "sub/analysis/jobs.h"
#include "sub/output/gokana.h"

namespace {

const Document_engine* g_engine = nullptr;

}  // namespace

std::string Gokana(const Config& Cnfdata, std::string_view token, const Csvlist& csvlist, const Reading& readmode) {
  return g_engine->gokana(Cnfdata, token, csvlist, readmode);
}

void Run_tasks(std::size_t count, const std::function<void(std::size_t)>& task) { g_engine->run_tasks(count, task); }

unsigned Jobs() { return g_engine->jobs(); }

extern "C" __attribute__((visibility("default"))) const Document_readers* furigana_document_readers(
    const Document_engine* engine) {
  static const Document_readers readers{FURIGANA_VERSION, kReadersLayout, &Annotate_epub, &Annotate_markup};
  g_engine = engine;
  return &readers;
}
