/*
 * Splits the process's UTF-16 command line, converts each argument to UTF-8 and points a
 * null-ended argv into the results.
 */
#include <windows.h>
#include <shellapi.h>

#include "platform/args.h"
#include "platform/file_name.h"

Utf8_args::Utf8_args(int count, char** given) {
  int n = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &n);
  if (wide != nullptr) {
    for (int i = 0; i < n; ++i) {
      const std::wstring_view arg(wide[i]);
      args.push_back(Utf8_file_name(std::u16string(arg.begin(), arg.end())));
    }
    LocalFree(wide);
  } else {
    // Without the UTF-16 line (out of memory), the ANSI arguments as they came.
    args.assign(given, given + (count > 0 ? count : 0));
  }
  // Only once args is complete: growing it could move the strings away from these pointers.
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  argc = static_cast<int>(args.size());
  argv = pointers.data();
}
