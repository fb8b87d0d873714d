#include "platform/file_name.h"

// A Linux file name is bytes: whatever they are, they name the file.

std::filesystem::path Path_from_utf8(std::string_view name) { return std::filesystem::path(std::string(name)); }

std::string Utf8_from_path(const std::filesystem::path& path) { return path.native(); }

std::FILE* Open_file(const std::string& name, const char* mode) { return std::fopen(name.c_str(), mode); }
