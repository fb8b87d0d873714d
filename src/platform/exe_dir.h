#pragma once

#include <string>

// Directory of the running executable, without a trailing separator; empty
// when the system cannot tell.
std::string Executable_dir();
