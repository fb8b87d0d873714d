/*
 * Prepares arguments for a C main and picks the last line of its output.
 */
#include "platform/contained.h"

Contained_argv::Contained_argv(const std::vector<std::string>& args) : strings(args) {
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
}

std::string Last_line(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // With the trailing line ends gone, "a\nb\r\n" gives "b".
  const std::size_t lf = text.rfind('\n');
  return lf == std::string::npos ? text : text.substr(lf + 1);
}
