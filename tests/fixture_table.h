#pragma once
// A small reading table with the rows that the alignment cases need, in
// the shape of the built-in one: kanji, then eight readings, longest
// first, empty readings last.

#include <string>
#include <vector>

#include "sub/gcsv/gcsv.h"
#include "sub/gcsv/open_csv.h"

inline Csvlist Fixture_table() {
  std::vector<std::vector<std::string>> rows = {
      {"kanji", "yomi1", "yomi2", "yomi3", "yomi4", "yomi5", "yomi6", "yomi7", "yomi8"},
      {"日", "じつ", "にち", "か", "ひ", "", "", "", ""},
      {"帰", "かえ", "き", "", "", "", "", "", ""},
      {"食", "しょく", "じき", "た", "く", "", "", "", ""},
      {"話", "はなし", "はな", "わ", "", "", "", "", ""},
      {"合", "かっ", "がっ", "ごう", "あ", "", "", "", ""},
      {"行", "ぎょう", "おこな", "こう", "あん", "ゆ", "い", "", ""},
      {"先", "さき", "せん", "", "", "", "", "", ""},
      {"目", "ぼく", "もく", "ま", "め", "", "", "", ""},
      {"立", "りゅう", "りつ", "た", "", "", "", "", ""},
      {"砕", "くだ", "さい", "", "", "", "", "", ""},
      {"聞", "もん", "ぶん", "き", "", "", "", "", ""},
      {"上", "しょう", "じょう", "のぼ", "かみ", "うわ", "うえ", "あ", ""},
      {"手", "しゅ", "た", "て", "", "", "", "", ""},
      {"声", "しょう", "こわ", "こえ", "せい", "", "", "", ""},
      {"杯", "さかずき", "はい", "", "", "", "", "", ""},
      {"代", "しろ", "たい", "だい", "よ", "か", "", "", ""},
      {"字", "じ", "あざ", "", "", "", "", "", ""},
      {"漢", "かん", "", "", "", "", "", "", ""},
  };
  return Make_csvlist(std::move(rows));
}

// The table built into the programs, loaded once per test process.
inline const Csvlist& Builtin_table() {
  static const Csvlist table = Make_csvlist(Open_csv().rows);
  return table;
}
