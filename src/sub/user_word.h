#pragma once
// A word of the user's, for the analyser's dictionary: its surface and its
// reading in katakana. The settings read them; the engine makes them part
// of the dictionary.

#include <string>

struct User_word {
  std::string surface;
  std::string reading;
  std::string where = {};  // "PATH:LINE" of the words file, for reports
};
