#pragma once
// Line breaks and tabs of annotated text as HTML, as the host's preview
// document shows them; the page of `furigana --html` writes them the same
// way.

#include <string>
#include <string_view>

// Turns the line breaks of annotated text into "<br>" (CR LF once, a lone
// LF once; a lone CR stays) and tabs into four "&nbsp;", piece by piece:
// a CR at the end of one piece waits to see whether the next begins with LF.
struct Preview_filter {
  void Feed(std::string_view piece, std::string& out);
  void Finish(std::string& out);
  bool pending_cr = false;
};
