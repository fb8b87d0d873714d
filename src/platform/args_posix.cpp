/*
 * Copies main's arguments and points a null-ended argv into the copies.
 */
#include "platform/args.h"

Utf8_args::Utf8_args(int count, char** given) : args(given, given + (count > 0 ? count : 0)) {
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  argc = static_cast<int>(args.size());
  argv = pointers.data();
}
