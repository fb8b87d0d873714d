#pragma once
// File names as the programs carry them: UTF-8 strings, from the command
// line (platform/args.h), from config.ini (decoded from Shift_JIS) and from
// the system's own folders. Linux takes the bytes as they are; Windows
// opens every file by its UTF-16 name, so that a Japanese name works
// whatever the machine's ANSI code page.

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

// The path of the UTF-8 name `name`. Never throws: on Windows a byte that
// belongs to no well-formed UTF-8 sequence becomes '?', which no Windows
// file name holds, so such a name opens nothing (the open fails with
// "Invalid argument") and never another file.
std::filesystem::path Path_from_utf8(std::string_view name);

// The UTF-8 name of `path`. Never throws: on Windows a lone surrogate in
// the UTF-16 name becomes U+FFFD.
std::string Utf8_from_path(const std::filesystem::path& path);

// std::fopen of the file with the UTF-8 name `name` (on Windows _wfopen of
// its UTF-16 name): null with errno set when it cannot be opened.
std::FILE* Open_file(const std::string& name, const char* mode);

// What Read_whole_file found.
struct Whole_file {
  bool read = false;  // false: the file could not be opened or read
  std::string bytes;  // all of the file, when read
  int error = 0;      // errno when not read (ENOENT: there is no such file)
  std::string why;    // errno's text when not read ("Is a directory" for a
                      // folder, on every system); empty when read
};

// All the bytes of the file with the UTF-8 name `name`, opened as Open_file
// opens it.
Whole_file Read_whole_file(const std::string& name);

// The conversions behind Windows' names, on every platform so that they
// are tested everywhere. A byte of `utf8` that belongs to no well-formed
// sequence becomes '?'.
std::u16string Utf16_file_name(std::string_view utf8);
// A lone surrogate of `utf16` becomes U+FFFD.
std::string Utf8_file_name(std::u16string_view utf16);
