#pragma once
// The standard reading alignment: a word's reading shared out among its
// kanji with the help of the kanji reading table.

#include <string>
#include <string_view>
#include <vector>

#include "sub/config.h"
#include "sub/gcsv/gcsv.h"
#include "sub/reading.h"

// Makes the first voiced kana of a fixed search order plain (が to か).
std::string ubunkai(std::string_view ina);

// The output of one word of class 1: every character copied, every kanji
// given its own share of the word's reading `features`.
std::string mixed_token(std::string_view surface, const std::vector<std::string>& ptoken,
                        std::string features, const Config& Cnfdata, const Csvlist& csvlist,
                        const Reading& readmode = {});
