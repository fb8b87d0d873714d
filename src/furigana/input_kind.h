#pragma once
// What the command reads: a text, or a document whose own kind of markup
// comes back out (--input, the file's name, an EPUB's bytes), and bytes
// that are neither.

#include <optional>
#include <string>
#include <string_view>

enum class Input_kind { text, html, xhtml, epub };

// The kind named `name` (text, html, xhtml, epub); nothing for another.
std::optional<Input_kind> Parse_input_kind(std::string_view name);

// "text, html, xhtml, epub"
inline constexpr std::string_view kInputKindNames = "text, html, xhtml, epub";

// The kind a file's name gives (.html, .htm, .xhtml, .xht, .epub, in any
// case); nothing for any other name.
std::optional<Input_kind> Kind_from_name(std::string_view file);

// "an HTML document", for messages.
std::string_view Kind_shown(Input_kind kind);

// What `head` (the first bytes of the input) is when it begins as an
// archive, an image or another file that is no text: "a ZIP archive",
// "a PNG image"...; empty when it begins as none of them.
std::string_view Binary_signature(std::string_view head);
