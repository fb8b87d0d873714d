#pragma once
// The annotation pass: each word of a text with its reading, marked up as
// the settings say, for the server's first Edit control and the command.

#include <functional>
#include <string>
#include <string_view>

#include "sub/config.h"
#include "sub/gcsv/gcsv.h"
#include "sub/reading.h"

// Appends to `out` the output of one token: the surface alone, or with its
// reading (katakana as the analyser gives it; empty when there is none)
// behind it or shared out among its kanji, wrapped in the group marks when
// it holds a reading mark but no group mark. In the improved mode a word
// that the kana anchors fit is shared out by Anchored_token, and a word
// without a reading is written bare (the standard mode gives it ?). A word
// of the user's (`user_word`) shows the user's reading in every mode: a
// word of kanji only under one reading, any other shared out by
// Anchored_token, or, where its kana do not fit the reading, the whole
// reading over the whole word; none where the reader knows all its kanji.
void Append_token_output(std::string_view surface, std::string_view reading, const Config& Cnfdata,
                         const Csvlist& csvlist, std::string& out, const Reading& readmode = {},
                         bool user_word = false);

struct Segmentation;
struct Segment_part;

// The token outputs of one part of a segmentation, one call of `out` each,
// in order; the part's text itself when it has no pieces.
void Each_part_output(std::string_view text, const Segment_part& part, const Config& Cnfdata,
                      const Csvlist& csvlist, const std::function<void(std::string_view)>& out,
                      const Reading& readmode = {});

// The token outputs of `text`, segmented beforehand, part by part. The
// segmentation must have been made for the same reading mode.
void Each_token_output(std::string_view text, const Segmentation& seg, const Config& Cnfdata,
                       const Csvlist& csvlist, const std::function<void(std::string_view)>& out,
                       const Reading& readmode = {});

// The annotation pass: `token` with a reading after every word that holds
// kanji, marked up with Cnfdata. Never fails; when the analyser's
// dictionary cannot be loaded the text comes back unchanged. `readmode`
// chooses the standard or the improved readings.
std::string Gokana(const Config& Cnfdata, std::string_view token, const Csvlist& csvlist,
                   const Reading& readmode = {});
