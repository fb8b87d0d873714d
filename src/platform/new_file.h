#pragma once

#include <string>
#include <string_view>

// Creates the file at `path`, or empties it when it exists, opened for
// reading and writing (O_RDWR | O_CREAT | O_TRUNC, permission bits 0666
// before the umask), and writes `bytes` to it exactly as they are: no
// CR is added before an LF. Returns 0, or the errno value of the first
// step that failed.
int Write_new_file(const std::string& path, std::string_view bytes);
