/*
 * Supplies the table of document readers in one of two ways. With FURIGANA_DOCUMENTS_MODULE
 * defined, it looks for a shared module in two folders, hands it the engine's functions and
 * accepts its table only if version and layout match; otherwise the table points at functions
 * linked into the program. Either table is made on the first call and kept for later ones.
 */
#include "furigana/document_link.h"

#include "sub/analysis/jobs.h"
#include "sub/output/gokana.h"

#ifdef FURIGANA_DOCUMENTS_MODULE

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/exe_dir.h"
#include "platform/module.h"

namespace {

constexpr char kModuleName[] = "furigana_documents.so";

const Document_engine kEngine{&Gokana, &Run_tasks, &Jobs};

const Document_readers* Load(std::string& error) {
  const std::string exe = Executable_dir();
  if (exe.empty()) {
    error = "cannot tell where this program is, to find " + std::string(kModuleName);
    return nullptr;
  }
  // FURIGANA_DOCUMENTS_MODULE: the module's folder of the install, as a
  // path from the program's own folder (or a whole path).
  const std::string installed(FURIGANA_DOCUMENTS_MODULE);
  // With the program in /opt/bin and "../lib" as the setting, the second path is
  // /opt/bin/../lib/furigana_documents.so.
  const std::vector<std::string> paths = {
      exe + "/" + kModuleName,
      (installed.starts_with('/') ? installed : exe + "/" + installed) + "/" + kModuleName};
  for (const std::string& path : paths) {
    std::error_code no_file;
    if (!std::filesystem::exists(path, no_file)) continue;
    void* function = Module_function(path, kDocumentReadersSymbol, error);
    // A module that exists but does not load ends the search, so its own error is reported and not
    // hidden by the second path.
    if (!function) return nullptr;
    const Document_readers* readers = reinterpret_cast<Document_readers_function>(function)(&kEngine);
    if (readers->version != FURIGANA_VERSION || readers->layout != kReadersLayout) {
      error = path + " is of another build of furigana (" + std::string(readers->version) + "), not of this one (" +
              FURIGANA_VERSION + ")";
      return nullptr;
    }
    return readers;
  }
  error = std::string(kModuleName) + " is in neither " + paths[0].substr(0, paths[0].rfind('/')) + " nor " +
          paths[1].substr(0, paths[1].rfind('/'));
  return nullptr;
}

}  // namespace

const Document_readers* Load_document_readers(std::string& error) {
  // Load runs once, even when it fails, so its message is kept to give every later caller the same
  // answer.
  static std::string load_error;
  static const Document_readers* const readers = Load(load_error);
  error = load_error;
  return readers;
}

#else

const Document_readers* Load_document_readers(std::string&) {
  static const Document_readers readers{FURIGANA_VERSION, kReadersLayout, &Annotate_epub, &Annotate_markup};
  return &readers;
}

#endif
