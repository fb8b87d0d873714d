#pragma once
// Aozora Bunko's own markup characters as a text holds them. 《 》 and ｜
// mark readings in Aozora Bunko's notation, so a text's own 《 is written
// as the note ※［＃始め二重山括弧、1-1-52］ (the character's name and its
// JIS X 0213 plane, row and cell), and read back as 《.

#include <string>
#include <string_view>

struct Aozora_mark {
  std::string_view character;
  std::string_view note;
};

inline constexpr Aozora_mark kAozoraMarks[] = {
    {"《", "※［＃始め二重山括弧、1-1-52］"},
    {"》", "※［＃終わり二重山括弧、1-1-53］"},
    {"｜", "※［＃縦線、1-1-35］"},
};

// The character that `note` (from ※ to ］) stands for; empty for any
// other note.
std::string_view Aozora_note_character(std::string_view note);

// `text` with each of those notes as its character.
std::string Aozora_notes_read(std::string_view text);
