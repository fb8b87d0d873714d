#pragma once
// UniDic's features in IPADIC's shape, so that every rule of the readings
// reads one kind of token whichever dictionary cut the text.

#include <string>
#include <string_view>

// The features of a UniDic node (29 fields, some quoted; 6 for a word it
// does not know) as IPADIC writes its own: part of speech in four fields
// (名詞,接尾,助数詞,*), conjugation type and form, base form, reading,
// pronunciation. The reading is UniDic's kana (the surface's own reading,
// with the sound changes of its place: 一 イッ before 本), the base form
// its orthBase; a word it does not know ends after the base form "*", as
// IPADIC's unknown words do. A user's word keeps kUserWordMark last.
// Unless `after_word` (the token follows, with nothing between, a word
// that a compound can start with), a reading UniDic gives with the voiced
// first kana of a compound's end (川 ガワ) is read plain (カワ).
std::string Ipadic_shaped(std::string_view unidic_feature, bool after_word);

// The parts of speech of a UniDic noun that counts after a number (円,
// 年, 人: 名詞,普通名詞,助数詞可能), in IPADIC's shape.
inline constexpr std::string_view kMaybeCounterPos = "名詞,一般,助数詞可能,";
