// Readings of numbers followed by counters. The number is read out group
// by group (億, 万, the rest) in the usual way; only its last element (a
// digit, 何, or one of 十 百 千 万 億) meets the counter, and the table
// says how the two sound together.

#include "sub/readings/counters.h"

#include <array>
#include <cstdint>
#include <vector>

#include "text/utf8.h"

namespace {

// Last elements of a number, as the table's columns: the digits 1 to 9 at
// 0 to 8, then these.
constexpr int kNanElement = 9;
constexpr int kTenElement = 10;
constexpr int kHundredElement = 11;
constexpr int kThousandElement = 12;
constexpr int kManElement = 13;
constexpr int kOkuElement = 14;
constexpr int kElements = 15;

// The reading after one last element. For a digit or 何: the digit's
// reading and the counter's. For a unit: "っ" when the unit's last kana
// turns into っ, else empty, and the counter's. An empty counter reading
// means the table gives none.
struct Counter_final {
  std::string_view number;
  std::string_view counter;
};

struct Counter_rule {
  std::string_view surface;
  int low, high;  // the numbers the counter takes; 0, 0 for any
  Counter_final finals[kElements];
};

enum class Counter_writing : unsigned char { any, kanji, digits };
enum class Counter_context : unsigned char { any, after, elsewhere };  // after a month or not

// A word of its own (一人 ひとり); an empty whole reading when the word
// has more than one reading.
struct Counter_word {
  std::uint64_t value;
  std::string_view counter;
  Counter_writing writing;
  Counter_context context;
  std::string_view whole;
  std::string_view number;
  std::string_view counter_part;
};

#include "sub/readings/counter_table.inc"

// 何 in the place of a digit.
constexpr int kNan = 10;

// Groups of four digits: 億, 万 and the last.
constexpr int kGroups = 3;

// A number as it is read: for each group its thousands, hundreds, tens and
// ones (0 for none, 1 to 9, or kNan).
struct Number {
  std::array<std::array<int, 4>, kGroups> groups{};
  std::array<bool, kGroups> one_thousand{};  // 千 said as いっせん (一千万; 1000万 in digits)
  bool kanji = false;
  bool nan = false;
  std::uint64_t value = 0;  // when there is no 何
};

// The digit a kanji numeral stands for, kNan for 何, -1 for anything else.
int Kanji_digit(std::int32_t c) {
  switch (c) {
    case 0x3007: return 0;     // 〇
    case 0x96F6: return 0;     // 零
    case 0x4E00: return 1;     // 一
    case 0x4E8C: return 2;     // 二
    case 0x4E09: return 3;     // 三
    case 0x56DB: return 4;     // 四
    case 0x4E94: return 5;     // 五
    case 0x516D: return 6;     // 六
    case 0x4E03: return 7;     // 七
    case 0x516B: return 8;     // 八
    case 0x4E5D: return 9;     // 九
    case 0x4F55: return kNan;  // 何
    default: return -1;
  }
}

// Place of a small unit within a group (千 0, 百 1, 十 2), -1 otherwise.
int Small_unit(std::int32_t c) {
  switch (c) {
    case 0x5343: return 0;  // 千
    case 0x767E: return 1;  // 百
    case 0x5341: return 2;  // 十
    default: return -1;
  }
}

// Group of a large unit (億 0, 万 1), -1 otherwise.
int Large_unit(std::int32_t c) {
  switch (c) {
    case 0x5104: return 0;  // 億
    case 0x4E07: return 1;  // 万
    default: return -1;
  }
}

// Digits written one by one, the highest first (ASCII, full-width, or
// kanji with 〇).
std::optional<Number> Positional(const std::vector<int>& digits, bool kanji) {
  std::size_t first = 0;
  while (first + 1 < digits.size() && digits[first] == 0) ++first;
  const std::size_t count = digits.size() - first;
  if (count > 4 * kGroups) return std::nullopt;
  Number n;
  n.kanji = kanji;
  for (std::size_t i = 0; i < count; ++i) {
    const int d = digits[first + i];
    const std::size_t from_right = count - 1 - i;
    n.groups[kGroups - 1 - from_right / 4][3 - from_right % 4] = d;
    n.value = n.value * 10 + static_cast<std::uint64_t>(d);
  }
  // 1000万 is いっせんまん, but 1000 alone is せん and 1200万 せんにひゃくまん.
  for (int g = 0; g + 1 < kGroups; ++g) n.one_thousand[g] = n.groups[g] == std::array<int, 4>{1, 0, 0, 0};
  return n;
}

// Kanji numerals with units (二千二十四, 三億五千万, 何百), each unit at most
// once and in falling order, every 万 and 億 with its own multiplier.
std::optional<Number> With_units(const std::vector<std::int32_t>& codes) {
  Number n;
  n.kanji = true;
  std::array<int, 4> small{};
  bool one_thousand = false;
  int last_place = -1;  // place of the last small unit of the group
  int last_group = -1;
  int pending = -1;  // a digit waiting for its unit
  for (const std::int32_t c : codes) {
    if (const int d = Kanji_digit(c); d >= 0) {
      if (d == 0 || pending >= 0) return std::nullopt;  // 〇 among units, or 二三 (two or three)
      pending = d;
    } else if (const int place = Small_unit(c); place >= 0) {
      if (place <= last_place) return std::nullopt;
      small[place] = pending >= 0 ? pending : 1;
      if (place == 0 && pending == 1) one_thousand = true;
      last_place = place;
      pending = -1;
    } else if (const int group = Large_unit(c); group >= 0) {
      if (group <= last_group) return std::nullopt;
      if (pending >= 0) small[3] = pending;
      if (small == std::array<int, 4>{}) return std::nullopt;  // 万 alone (万人 is also ばんにん)
      n.groups[group] = small;
      n.one_thousand[group] = one_thousand;
      small = {};
      one_thousand = false;
      last_place = -1;
      last_group = group;
      pending = -1;
    } else {
      return std::nullopt;
    }
  }
  if (pending >= 0) small[3] = pending;
  n.groups[kGroups - 1] = small;
  n.one_thousand[kGroups - 1] = one_thousand;
  for (const auto& group : n.groups) {
    std::uint64_t part = 0;
    for (const int d : group) {
      if (d == kNan) n.nan = true;
      part = part * 10 + static_cast<std::uint64_t>(d == kNan ? 0 : d);
    }
    n.value = n.value * 10000 + part;
  }
  if (n.nan) n.value = 0;
  return n;
}

std::optional<Number> Parse_number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  enum class Kind { none, ascii, wide, kanji };
  Kind kind = Kind::none;
  std::vector<int> digits;
  std::vector<std::int32_t> codes;
  bool units = false, zero = false;
  for (std::size_t i = 0; i < text.size();) {
    const utf8::Char c = utf8::Decode(text, i);
    i += c.length;
    Kind k;
    if (c.code >= '0' && c.code <= '9') {
      k = Kind::ascii;
      digits.push_back(c.code - '0');
    } else if (c.code >= 0xFF10 && c.code <= 0xFF19) {
      k = Kind::wide;
      digits.push_back(c.code - 0xFF10);
    } else if (const int d = Kanji_digit(c.code); d >= 0) {
      k = Kind::kanji;
      digits.push_back(d);
      if (c.code == 0x3007) zero = true;
    } else if (Small_unit(c.code) >= 0 || Large_unit(c.code) >= 0) {
      k = Kind::kanji;
      units = true;
    } else {
      return std::nullopt;
    }
    if (kind != Kind::none && k != kind) return std::nullopt;
    kind = k;
    codes.push_back(c.code);
  }
  if (kind != Kind::kanji) return Positional(digits, false);
  if (units) return With_units(codes);
  // Kanji digits alone: one digit, or a number written digit by digit
  // with 〇 (二〇二四). Without 〇, 二三 or 五六 means "two or three", "five
  // or six".
  if (codes.size() == 1) {
    if (digits[0] == kNan) return With_units(codes);
    return Positional(digits, true);
  }
  if (!zero || codes.size() != digits.size()) return std::nullopt;
  for (const int d : digits) {
    if (d == kNan) return std::nullopt;
  }
  return Positional(digits, true);
}

// Digits as said before a unit or on their own; kNan is 何.
constexpr std::string_view kDigitReadings[] = {"", "いち", "に", "さん", "よん", "ご",
                                               "ろく", "なな", "はち", "きゅう", "なん"};

std::string Thousands(int d, bool one) {
  if (d == 1) return one ? "いっせん" : "せん";
  if (d == 3) return "さんぜん";
  if (d == 8) return "はっせん";
  if (d == kNan) return "なんぜん";
  return std::string(kDigitReadings[d]) + "せん";
}

std::string Hundreds(int d) {
  if (d == 1) return "ひゃく";
  if (d == 3) return "さんびゃく";
  if (d == 6) return "ろっぴゃく";
  if (d == 8) return "はっぴゃく";
  if (d == kNan) return "なんびゃく";
  return std::string(kDigitReadings[d]) + "ひゃく";
}

std::string Tens(int d) {
  if (d == 1) return "じゅう";
  return std::string(kDigitReadings[d]) + "じゅう";
}

// One spoken element of a number and its column in the table.
struct Element {
  std::string reading;
  int column;
};

std::vector<Element> Elements(const Number& n) {
  std::vector<Element> out;
  for (int g = 0; g < kGroups; ++g) {
    const std::array<int, 4>& group = n.groups[g];
    if (group == std::array<int, 4>{}) continue;
    if (group[0] != 0) out.push_back({Thousands(group[0], n.one_thousand[g]), kThousandElement});
    if (group[1] != 0) out.push_back({Hundreds(group[1]), kHundredElement});
    if (group[2] != 0) out.push_back({Tens(group[2]), kTenElement});
    if (group[3] != 0) {
      out.push_back({std::string(kDigitReadings[group[3]]), group[3] == kNan ? kNanElement : group[3] - 1});
    }
    if (g == 0) out.push_back({"おく", kOkuElement});
    if (g == 1) out.push_back({"まん", kManElement});
  }
  return out;
}

const Counter_rule* Find_rule(std::string_view counter) {
  for (const Counter_rule& rule : kCounterRules) {
    if (rule.surface == counter) return &rule;
  }
  return nullptr;
}

// The word that the table gives for the whole, if any.
const Counter_word* Find_word(const Number& n, std::string_view counter, bool after_month) {
  if (n.nan) return nullptr;
  for (const Counter_word& word : kCounterWords) {
    if (word.counter != counter || word.value != n.value) continue;
    if (word.writing == Counter_writing::kanji && !n.kanji) continue;
    if (word.writing == Counter_writing::digits && n.kanji) continue;
    if (word.context == Counter_context::after && !after_month) continue;
    if (word.context == Counter_context::elsewhere && after_month) continue;
    return &word;
  }
  return nullptr;
}

// text without its last character.
std::string_view Drop_last(std::string_view text) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < text.size(); i += utf8::Decode(text, i).length) last = i;
  return text.substr(0, last);
}

constexpr std::string_view kCho = "兆";

// A number in kanji split at 兆: the count of 兆 (1 to 9999, or 何), and
// the rest, which may be empty.
struct Cho_split {
  std::string_view head, tail;
};

std::optional<Cho_split> Split_cho(std::string_view number) {
  const std::size_t at = number.find(kCho);
  if (at == std::string_view::npos) return std::nullopt;
  return Cho_split{number.substr(0, at), number.substr(at + kCho.size())};
}

// The reading of the head of a split and 兆 (いっちょう, さんぜんちょう).
std::optional<std::string> Cho_reading(std::string_view head) {
  const std::optional<Number> n = Parse_number(head);
  if (!n || !n->kanji || n->groups[0] != std::array<int, 4>{} || n->groups[1] != std::array<int, 4>{}) {
    return std::nullopt;
  }
  std::optional<Counter_read> read = Counter_reading(head, kCho, false);
  if (!read) return std::nullopt;
  return read->whole;
}

std::optional<Counter_read> Counter_reading_with_cho(const Cho_split& split, std::string_view counter,
                                                     bool after_month) {
  const std::optional<std::string> head = Cho_reading(split.head);
  if (!head) return std::nullopt;
  if (split.tail.empty()) {
    // The counter meets 兆 as it meets 億: ちょう ends as おく does.
    const Counter_rule* rule = Find_rule(counter);
    if (!rule || rule->finals[kOkuElement].counter.empty()) return std::nullopt;
    const std::string_view part = rule->finals[kOkuElement].counter;
    return Counter_read{*head + std::string(part), *head, std::string(part)};
  }
  if (!Parse_number(split.tail) || !Parse_number(split.tail)->kanji) return std::nullopt;
  std::optional<Counter_read> rest = Counter_reading(split.tail, counter, after_month);
  // A word of its own (一人 ひとり) is no part of a larger number.
  if (!rest || rest->number.empty()) return std::nullopt;
  return Counter_read{*head + rest->whole, *head + rest->number, rest->counter};
}

}  // namespace

std::optional<std::string> Number_reading(std::string_view number) {
  if (const std::optional<Cho_split> split = Split_cho(number)) {
    std::optional<std::string> head = Cho_reading(split->head);
    if (!head || split->tail.empty()) return head;
    const std::optional<std::string> tail = Number_reading(split->tail);
    if (!tail) return std::nullopt;
    return *head + *tail;
  }
  const std::optional<Number> n = Parse_number(number);
  if (!n || !n->kanji) return std::nullopt;
  std::string out;
  for (const Element& e : Elements(*n)) out += e.reading;
  if (out.empty()) return std::nullopt;  // zero
  return out;
}

std::optional<Counter_read> Counter_reading(std::string_view number, std::string_view counter, bool after_month) {
  if (counter != kCho) {
    if (const std::optional<Cho_split> split = Split_cho(number)) {
      return Counter_reading_with_cho(*split, counter, after_month);
    }
  }
  const Counter_rule* rule = Find_rule(counter);
  if (!rule) return std::nullopt;
  const std::optional<Number> n = Parse_number(number);
  if (!n) return std::nullopt;

  if (const Counter_word* word = Find_word(*n, counter, after_month)) {
    if (word->whole.empty()) return std::nullopt;
    return Counter_read{std::string(word->whole), std::string(word->number), std::string(word->counter_part)};
  }

  const std::vector<Element> elements = Elements(*n);
  if (elements.empty()) return std::nullopt;  // zero, which no rule reads
  if (rule->high != 0) {
    // A counter of a few numbers only (months) takes 何 alone.
    const bool fits = n->nan ? elements.size() == 1 && elements[0].column == kNanElement
                             : n->value >= static_cast<std::uint64_t>(rule->low) &&
                                   n->value <= static_cast<std::uint64_t>(rule->high);
    if (!fits) return std::nullopt;
  }

  const Element& last = elements.back();
  const Counter_final& end = rule->finals[last.column];
  if (end.counter.empty()) return std::nullopt;
  Counter_read out;
  for (std::size_t i = 0; i + 1 < elements.size(); ++i) out.number += elements[i].reading;
  if (last.column <= kNanElement) {
    out.number += end.number;
  } else if (end.number == "っ") {
    out.number += Drop_last(last.reading);
    out.number += "っ";
  } else {
    out.number += last.reading;
  }
  out.counter = end.counter;
  out.whole = out.number + out.counter;
  return out;
}
