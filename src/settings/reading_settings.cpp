/*
 * Resolves path names through std::filesystem, with UTF-8 strings on both sides.
 */
#include "settings/reading_settings.h"

#include <filesystem>

#include "platform/file_name.h"

std::string Resolve_path(std::string_view name, const std::string& folder) {
  const std::filesystem::path file = Path_from_utf8(name);
  if (file.is_absolute() || folder.empty()) return Utf8_from_path(file);
  return Utf8_from_path(Path_from_utf8(folder) / file);
}

std::string Folder_of(const std::string& settings_path) {
  // A bare "config.ini" has an empty parent, which Resolve_path takes as the working directory.
  return Utf8_from_path(Path_from_utf8(settings_path).parent_path());
}
