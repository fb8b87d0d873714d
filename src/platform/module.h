#pragma once

#include <string>

// The address of the function `symbol` of the shared object at `path`,
// which stays loaded for the rest of the process; null, with `error`
// saying why, when the file cannot be loaded or lacks the function.
void* Module_function(const std::string& path, const char* symbol, std::string& error);
