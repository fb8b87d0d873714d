/*
 * Turns the notes for Aozora Bunko's own markup characters back into those characters, matching
 * whole notes against kAozoraMarks.
 */
#include "furigana/aozora_notes.h"

namespace {

constexpr std::string_view kNoteStart = "※［＃";

}  // namespace

std::string_view Aozora_note_character(std::string_view note) {
  for (const Aozora_mark& mark : kAozoraMarks) {
    if (note == mark.note) return mark.character;
  }
  return {};
}

std::string Aozora_notes_read(std::string_view text) {
  std::string out;
  std::size_t at = 0;  // the text up to here is in `out`
  for (std::size_t note = text.find(kNoteStart); note != std::string_view::npos;
       note = text.find(kNoteStart, note + kNoteStart.size())) {
    for (const Aozora_mark& mark : kAozoraMarks) {
      if (text.substr(note).starts_with(mark.note)) {
        out.append(text.substr(at, note - at)).append(mark.character);
        // A note that matches no mark leaves `at` alone, so a later append copies it as written.
        at = note + mark.note.size();
        break;
      }
    }
  }
  out.append(text.substr(at));
  return out;
}
