#pragma once
// Dictionaries of one's own: an annotator of the library loads the
// dictionaries of its settings, with the user's words, apart from the
// process's (segmentation.h), and hands them to the engine in
// Reading::models. Two annotators with other dictionaries or words live
// side by side; the server and the command use the process's.

#include <memory>
#include <string>
#include <vector>

#include "sub/analysis/dictionary.h"
#include "sub/reading.h"
#include "sub/user_word.h"

struct Dictionary_models;  // analyser.h

// The folder of the dictionary of `kind` that `setting` names or that is
// installed; empty when there is none.
std::string System_dictionary_dir(Dictionary_kind kind, const Dictionary_setting& setting);

// The compiled user dictionaries of `words` (taken from the user's cache
// when compiled there before) for each dictionary of `setting`, by
// Dictionary_kind: IPADIC always, UniDic when chosen. Words the
// dictionary cannot take are left out and told in `report` ("PATH:LINE:
// why", one a line). False, and why, when it cannot be done.
bool User_dictionaries(const std::vector<User_word>& words, const Dictionary_setting& setting,
                       std::string (&paths)[2], std::string& report, std::string& error);

// The dictionaries of `setting`, IPADIC always among them, each with the
// user dictionary of its kind (empty: none). Nothing, and why in `error`,
// when one cannot be loaded; user words that cannot be loaded are left out
// and told in `warning`, a line each.
std::shared_ptr<const Dictionary_models> Load_models(const Dictionary_setting& setting,
                                                     const std::string (&user_dictionary)[2], std::string& error,
                                                     std::string& warning);

// Whether the engine has dictionaries for `readmode`: its own models, or
// the process's once loaded (Dictionary_ready).
bool Analysis_ready(const Reading& readmode);
