/*
 * Loads a shared object and looks up one function; no dlclose follows, so the address stays valid.
 */
#include <dlfcn.h>

#include "platform/module.h"

void* Module_function(const std::string& path, const char* symbol, std::string& error) {
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = dlerror();
    error = why ? why : "cannot load " + path;
    return nullptr;
  }
  // Clears an older error, so that dlerror below speaks of this lookup.
  dlerror();
  void* function = dlsym(module, symbol);
  if (!function) {
    const char* why = dlerror();
    error = why ? why : path + " has no " + symbol;
  }
  return function;
}
