#pragma once
// What an element of a page is to its reader: part of the line of text
// around it, a box of its own that ends the text before it, or something
// whose text the reader does not see as text to read (or that already
// carries readings). HTML and XHTML share the names.

#include <string_view>

enum class Element_kind {
  inline_text,  // <span>, <em>, <a>, <b>...: its text continues the block's
  block,        // <p>, <div>, <li>, <br>, <img> and every name not known: ends the block
  skipped,      // <script>, <style>, <ruby>...: its text is left as it is
};

// The kind of the element named `name` (lower case, without a prefix).
Element_kind Kind_of_element(std::string_view name);
