/*
 * Turns the reading settings into a Prepared_reading in three steps: dictionary, known kanji, user
 * words. The dictionary comes first, so a failure there that the settings do not tolerate returns
 * before either list is read. The dictionary choice and the words reach the engine through calls,
 * while the result carries the mode, the known kanji and two flags.
 */
#include "prepare/prepare.h"

#include <optional>
#include <string>
#include <vector>

#include "settings/known_list.h"
#include "settings/words_file.h"
#include "sub/analysis/segmentation.h"
#include "sub/readings/known.h"

namespace {

// Each line of `lines` (each ending in LF) to `report`, without its LF.
void Each_line(std::string_view lines, const Report_line& report) {
  while (!lines.empty()) {
    // For "a\nb" the first pass reports "a" and drops two bytes; the second finds no LF, reports
    // "b" and empties the view.
    const std::size_t lf = lines.find('\n');
    report(lines.substr(0, lf));
    lines.remove_prefix(lf == std::string_view::npos ? lines.size() : lf + 1);
  }
}

// Has the engine use the dictionary of the settings. One that cannot be
// used is told in one line; then false when the settings say it must be
// used, else IPADIC stays.
bool Choose_dictionary(const Reading_settings& settings, std::string_view program, const Report_line& report) {
  if (settings.dictionary.empty()) return true;
  std::string error;
  const std::optional<Dictionary_setting> chosen = Parse_dictionary(settings.dictionary, error);
  if (chosen && chosen->choice != Dictionary_choice::ipadic && settings.mode == Reading_mode::standard) {
    error = "the standard readings are IPADIC's alone; the dictionary " + settings.dictionary +
            " is for the improved readings (Mode=improved; the command's --reading improved)";
  } else if (chosen) {
    // A default-constructed setting, not a copy of the current one; it is put back when the chosen
    // dictionary turns out not to be present.
    const Dictionary_setting before;
    Set_dictionary(*chosen);
    if (Dictionary_present(error)) return true;
    Set_dictionary(before);
  }
  // Reached with `error` set by a failed parse, the mode conflict or the presence check.
  if (settings.dictionary_must_be_used) {
    report(std::string(program) + ": " + error);
    return false;
  }
  report(std::string(program) + ": " + error + " (using IPADIC)");
  return true;
}

}  // namespace

Prepared_reading Prepare_reading(const Reading_settings& settings, std::string_view program,
                                 const Report_line& report) {
  Prepared_reading prepared;
  prepared.reading.Mode = settings.mode;
  if (!Choose_dictionary(settings, program, report)) {
    prepared.fatal = true;
    return prepared;
  }
  if (!settings.known.parts.empty()) {
    const Known_list list = Read_known_list(settings.known);
    Each_line(list.report, report);
    prepared.reading.Known = Known_kanji(list.grade, list.texts);
  }
  if (!settings.words.empty()) {
    std::string read_report, left_out, error;
    bool unreadable = false;
    const std::vector<User_word> words = Read_all_words(settings.words, read_report, unreadable);
    Each_line(read_report, report);
    // Without words_must_be_read an unreadable file is only reported, and the words that were read
    // still go on.
    if (unreadable && settings.words_must_be_read) {
      prepared.fatal = true;
      prepared.words_used = false;
      return prepared;
    }
    prepared.words_used = Use_user_words(words, left_out, error);
    Each_line(left_out, report);
    if (!prepared.words_used) report(std::string(program) + ": the words are not used: " + error);
  }
  return prepared;
}
