/*
 * Opens an annotator from its settings and runs texts through it. Open_annotator checks the
 * reading, the format or markup, the dictionary, the known list and the words files in that order
 * and returns at the first failure; only then does it load the models and the reading table.
 * Annotate takes the finished annotator as const and picks one of three routes by its format and
 * reading mode. Loaded models are shared between annotators through a map behind a mutex.
 */
#include "library/annotator.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "furigana/notation.h"
#include "settings/known_list.h"
#include "settings/words_file.h"
#include "sub/analysis/dictionary.h"
#include "sub/gcsv/open_csv.h"
#include "sub/output/gokana.h"
#include "sub/readings/known.h"

namespace {

Opened Failed(Open_error error, std::string message) { return Opened{nullptr, error, std::move(message)}; }

// The dictionaries loaded for annotators still open, by their folders and
// user dictionaries: a second annotator of the same ones shares them.
std::shared_ptr<const Dictionary_models> Shared_models(const Dictionary_setting& setting,
                                                       const std::string (&user)[2], std::string& error,
                                                       std::string& warning) {
  // Both live as long as the process. The map holds weak pointers, so it keeps no dictionary in
  // memory: the models go with the last annotator that holds them.
  static std::mutex m;
  static std::map<std::string, std::weak_ptr<const Dictionary_models>> loaded;
  // The NUL before each part keeps neighbours apart: folder "a" with user dictionary "bc" does not
  // get the key of "ab" with "c".
  std::string key = std::to_string(static_cast<int>(setting.choice));
  for (const std::string& part : {setting.folder, user[0], user[1]}) key.append(1, '\0').append(part);
  // Held through the load as well, so a second thread asking for the same models waits and then
  // finds them instead of loading them twice.
  const std::lock_guard lock(m);
  // A new key makes an empty entry, whose lock() is null just as that of models already freed;
  // both go on to the load.
  if (std::shared_ptr<const Dictionary_models> models = loaded[key].lock()) return models;
  std::shared_ptr<const Dictionary_models> models = Load_models(setting, user, error, warning);
  // A failed load leaves the entry empty, so the next call tries again.
  if (models) loaded[key] = models;
  return models;
}

}  // namespace

Opened Open_annotator(const Annotator_settings& settings) {
  auto annotator = std::make_unique<Annotator>();
  // Refers into the heap object, so what is set here stays in place when the pointer to it is
  // moved out.
  Reading& reading = annotator->reading;
  if (settings.reading.empty() || settings.reading == "improved") {
    reading.Mode = Reading_mode::improved;
  } else if (settings.reading != "standard") {
    return Failed(Open_error::options, "unknown reading '" + settings.reading + "' (standard, improved)");
  }

  // A format name wins over a markup. With a markup alone `format` stays empty, which is what
  // Annotate tests.
  if (!settings.format.empty()) {
    annotator->format = Parse_format(settings.format);
    if (!annotator->format) {
      return Failed(Open_error::options,
                    "unknown format '" + settings.format + "' (" + std::string(Format_names()) + ")");
    }
  } else if (settings.markup) {
    annotator->markup = *settings.markup;
  } else {
    annotator->format = Format::ruby;
  }

  Dictionary_setting dictionary;
  if (!settings.dictionary.empty()) {
    std::string error;
    const std::optional<Dictionary_setting> chosen = Parse_dictionary(settings.dictionary, error);
    if (!chosen) return Failed(Open_error::options, error);
    if (chosen->choice != Dictionary_choice::ipadic && reading.Mode == Reading_mode::standard) {
      return Failed(Open_error::options, "the standard readings are IPADIC's alone; the dictionary " +
                                             settings.dictionary + " is for the improved readings");
    }
    dictionary = *chosen;
  }

  if (!settings.known.empty()) {
    const Known_list list = Read_known_list(Parse_known_list(settings.known, "", "known"));
    // A library has no one to tell and go on: a part it cannot use is an error.
    // The report's lines end in "; ignored", which is not so here.
    if (!list.report.empty()) {
      // Rebuilds the report for an error: "a; ignored\nb; ignored\n" becomes "a\nb".
      std::string message;
      std::string_view lines = list.report;
      while (!lines.empty()) {
        std::string_view line = lines.substr(0, lines.find('\n'));
        // The LF goes with its line; the minimum covers a last line without one, where size + 1
        // would run past the end.
        lines.remove_prefix(std::min(lines.size(), line.size() + 1));
        if (line.ends_with("; ignored")) line.remove_suffix(9);
        message.append(message.empty() ? "" : "\n").append(line);
      }
      return Failed(Open_error::options, message);
    }
    reading.Known = Known_kanji(list.grade, list.texts);
  }

  // Both stay empty without words files; they are part of the shared models' key either way.
  std::string user[2];
  if (!settings.words.empty()) {
    std::string report, error;
    bool unreadable = false;
    const std::vector<User_word> words = Read_all_words(settings.words, report, unreadable);
    if (unreadable) {
      if (report.ends_with('\n')) report.pop_back();
      return Failed(Open_error::words, report);
    }
    if (!User_dictionaries(words, dictionary, user, report, error)) {
      return Failed(Open_error::words, "the words cannot be used: " + error);
    }
    annotator->warnings = std::move(report);
  }

  std::string error, warning;
  annotator->models = Shared_models(dictionary, user, error, warning);
  if (!annotator->models) return Failed(Open_error::dictionary, error);
  // A warning from the load is a failure here, told without its last character.
  if (!warning.empty()) return Failed(Open_error::words, warning.substr(0, warning.size() - 1));
  // A plain pointer, valid because the annotator holds the shared one beside it.
  reading.models = annotator->models.get();

  Csv_table table = Open_csv();
  if (!table.error.empty()) {
    return Failed(Open_error::dictionary, "the built-in reading table is broken: " + table.error);
  }
  annotator->csvlist = Make_csvlist(std::move(table.rows));
  return Opened{std::move(annotator), Open_error::none, {}};
}

std::string Annotate(const Annotator& annotator, std::string_view text) {
  const auto annotate_in = [&annotator](const Config& markup) {
    // The markup is copied into the inner function, which may outlive the reference it came by;
    // the annotator is only referred to.
    return [&annotator, markup](std::string_view part) {
      return Gokana(markup, part, annotator.csvlist, annotator.reading);
    };
  };
  if (annotator.format) {
    return Annotate_given(text, Given_notations{Format_notation(*annotator.format), {}},
                          annotate_in(Format_markup(*annotator.format)));
  }
  // A markup of its own, as the command with a settings file of it: the
  // standard readings are the server's output byte for byte.
  if (annotator.reading.Mode == Reading_mode::standard) {
    return Gokana(annotator.markup, text, annotator.csvlist, annotator.reading);
  }
  return Annotate_given_by_chunks(text, Given_notations{Markup_notation(annotator.markup), {}},
                                  annotate_in(annotator.markup));
}
