// UniDic's parts of speech, conjugations and readings as IPADIC's.

#include "sub/analysis/unidic.h"

#include <array>
#include <forward_list>
#include <utility>
#include <vector>

#include "sub/analysis/analyser.h"

namespace {

// The fields of a MeCab feature string, as views of it: separated by
// commas, a field that starts with a double quote runs to the closing
// quote. A field with a doubled quote in it (which stands for one) is
// written out unquoted into `unquoted`, and its view is of that. Each of
// UniDic's 29 fields is looked at for every token the analyser makes:
// views cost no copies.
std::vector<std::string_view> Fields(std::string_view f, std::forward_list<std::string>& unquoted) {
  std::vector<std::string_view> fields;
  fields.reserve(32);
  std::size_t i = 0;
  while (true) {
    if (i < f.size() && f[i] == '"') {
      const std::size_t start = ++i;
      std::size_t end = f.size();
      std::string* value = nullptr;  // once a doubled quote is met
      for (; i < f.size(); ++i) {
        if (f[i] != '"') {
          if (value != nullptr) value->push_back(f[i]);
        } else if (i + 1 < f.size() && f[i + 1] == '"') {
          if (value == nullptr) value = &unquoted.emplace_front(f.substr(start, i - start));
          value->push_back('"');
          ++i;
        } else {
          end = i++;
          break;
        }
      }
      fields.push_back(value != nullptr ? std::string_view(*value) : f.substr(start, end - start));
      while (i < f.size() && f[i] != ',') ++i;
    } else {
      const std::size_t comma = f.find(',', i);
      const std::size_t end = comma == std::string_view::npos ? f.size() : comma;
      fields.push_back(f.substr(i, end - i));
      i = end;
    }
    if (i >= f.size()) break;
    ++i;  // past the comma
  }
  return fields;
}

using Pos = std::array<std::string_view, 4>;

Pos Map_pos(std::string_view p1, std::string_view p2, std::string_view p3, std::string_view p4) {
  if (p1 == "名詞") {
    if (p2 == "普通名詞") {
      if (p3 == "サ変可能" || p3 == "サ変形状詞可能") return {"名詞", "サ変接続", "*", "*"};
      if (p3 == "形状詞可能") return {"名詞", "形容動詞語幹", "*", "*"};
      if (p3 == "副詞可能") return {"名詞", "副詞可能", "*", "*"};
      if (p3 == "助数詞可能") return {"名詞", "一般", "助数詞可能", "*"};
      return {"名詞", "一般", "*", "*"};
    }
    if (p2 == "固有名詞") {
      if (p3 == "人名") return {"名詞", "固有名詞", "人名", p4 == "姓" ? "姓" : p4 == "名" ? "名" : "一般"};
      if (p3 == "地名") return {"名詞", "固有名詞", "地域", p4 == "国" ? "国" : "一般"};
      if (p3 == "組織") return {"名詞", "固有名詞", "組織", "*"};
      return {"名詞", "固有名詞", "一般", "*"};
    }
    if (p2 == "数詞") return {"名詞", "数", "*", "*"};
    if (p2 == "助動詞語幹") return {"名詞", "特殊", "助動詞語幹", "*"};
    return {"名詞", "一般", "*", "*"};
  }
  if (p1 == "代名詞") return {"名詞", "代名詞", "一般", "*"};
  if (p1 == "形状詞") {
    if (p2 == "助動詞語幹") return {"名詞", "特殊", "助動詞語幹", "*"};
    return {"名詞", "形容動詞語幹", "*", "*"};
  }
  if (p1 == "接尾辞") {
    if (p2 == "名詞的") {
      if (p3 == "助数詞") return {"名詞", "接尾", "助数詞", "*"};
      if (p3 == "サ変可能") return {"名詞", "接尾", "サ変接続", "*"};
      if (p3 == "形状詞可能") return {"名詞", "接尾", "形容動詞語幹", "*"};
      if (p3 == "副詞可能") return {"名詞", "接尾", "副詞可能", "*"};
      return {"名詞", "接尾", "一般", "*"};
    }
    if (p2 == "形状詞的") return {"名詞", "接尾", "形容動詞語幹", "*"};
    if (p2 == "動詞的") return {"動詞", "接尾", "*", "*"};
    if (p2 == "形容詞的") return {"形容詞", "接尾", "*", "*"};
    return {"名詞", "接尾", "一般", "*"};
  }
  if (p1 == "接頭辞") return {"接頭詞", "名詞接続", "*", "*"};
  if (p1 == "動詞") return {"動詞", "自立", "*", "*"};
  if (p1 == "形容詞") return {"形容詞", "自立", "*", "*"};
  if (p1 == "副詞") return {"副詞", "一般", "*", "*"};
  if (p1 == "連体詞" || p1 == "接続詞" || p1 == "感動詞" || p1 == "助動詞") return {p1, "*", "*", "*"};
  if (p1 == "助詞") {
    if (p2 == "格助詞") return {"助詞", "格助詞", "一般", "*"};
    if (p2 == "準体助詞") return {"名詞", "非自立", "一般", "*"};
    return {"助詞", p2.empty() ? "*" : p2, "*", "*"};
  }
  if (p1 == "補助記号") {
    if (p2 == "句点" || p2 == "読点" || p2 == "括弧開" || p2 == "括弧閉") return {"記号", p2, "*", "*"};
    return {"記号", "一般", "*", "*"};
  }
  if (p1 == "空白") return {"記号", "空白", "*", "*"};
  if (p1 == "記号") return {"記号", "一般", "*", "*"};
  return {p1.empty() ? "*" : p1, "*", "*", "*"};
}

// UniDic's conjugation type (五段-ラ行) as IPADIC's (五段・ラ行).
std::string Map_type(std::string_view type) {
  if (type.empty() || type == "*") return "*";
  if (type.starts_with("上一段") || type.starts_with("下一段")) return "一段";
  if (type.starts_with("カ行変格")) return "カ変・クル";
  if (type.starts_with("サ行変格")) return "サ変・スル";
  std::string out(type);
  for (std::size_t at; (at = out.find('-')) != std::string::npos;) out.replace(at, 1, "・");
  return out;
}

// UniDic's conjugation form (連用形-促音便) as IPADIC's (連用タ接続).
std::string_view Map_form(std::string_view form) {
  if (form.empty() || form == "*") return "*";
  if (form.starts_with("連用形-促音便") || form.starts_with("連用形-撥音便") || form.starts_with("連用形-イ音便") ||
      form.starts_with("連用形-ウ音便")) {
    return "連用タ接続";
  }
  if (form.starts_with("連用形")) return "連用形";
  if (form.starts_with("終止形") || form.starts_with("連体形")) return "基本形";
  if (form.starts_with("未然形")) return "未然形";
  if (form.starts_with("仮定形")) return "仮定形";
  if (form.starts_with("命令形")) return "命令ｅ";
  if (form.starts_with("語幹")) return "ガル接続";
  if (form.starts_with("意志推量形")) return "未然ウ接続";
  return "*";
}

std::string_view Or_star(std::string_view s) { return s.empty() ? std::string_view("*") : s; }

// The first kana of a katakana reading, as a code point and its length.
std::pair<char32_t, std::size_t> First_kana(std::string_view s) {
  // Katakana are three bytes in UTF-8: E3 82 A1 to E3 83 BA.
  if (s.size() < 3 || static_cast<unsigned char>(s[0]) != 0xE3) return {0, 0};
  const auto b1 = static_cast<unsigned char>(s[1]), b2 = static_cast<unsigned char>(s[2]);
  return {static_cast<char32_t>(((0xE3 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F)), 3};
}

// `kana` with its first kana made plain again where UniDic gave the voiced
// form of a word (川 ガワ, 蠅 バエ) that stands on its own: the plain
// one is the first kana of the word's lemma reading (カワ).
std::string Plain_start(std::string_view kana, std::string_view lemma_reading) {
  const auto [k, kl] = First_kana(kana);
  const auto [l, ll] = First_kana(lemma_reading);
  if (kl == 0 || ll == 0) return std::string(kana);
  const bool voiced = k == l + 1 && l >= U'カ' && l <= U'ト';
  const bool half = (k == l + 1 || k == l + 2) && l >= U'ハ' && l <= U'ホ' && (l - U'ハ') % 3 == 0;
  if (!voiced && !half) return std::string(kana);
  return std::string(lemma_reading.substr(0, ll)) + std::string(kana.substr(kl));
}

}  // namespace

std::string Ipadic_shaped(std::string_view unidic_feature, bool after_word) {
  std::forward_list<std::string> unquoted;
  const std::vector<std::string_view> f = Fields(unidic_feature, unquoted);
  auto field = [&](std::size_t i) -> std::string_view { return i < f.size() ? std::string_view(f[i]) : ""; };
  const Pos pos = Map_pos(field(0), field(1), field(2), field(3));
  std::string out;
  for (const std::string_view p : pos) out.append(p).push_back(',');
  out.append(Map_type(field(4))).push_back(',');
  out.append(Map_form(field(5))).push_back(',');
  if (f.size() <= 20) {
    out.append("*");  // a word the dictionary does not know
    return out;
  }
  out.append(Or_star(field(10))).push_back(',');
  // UniDic reads a word with its voiced first kana where it ends a
  // compound (iForm 濁音形, 半濁音形), and its model sometimes takes that
  // form where nothing comes before it to join.
  const std::string_view form = field(14);
  if (!after_word && (form == "濁音形" || form == "半濁音形")) {
    out.append(Plain_start(field(20), field(6))).push_back(',');
  } else {
    out.append(field(20)).push_back(',');
  }
  out.append(field(9));
  if (f.back() == kUserWordMark) out.append(",").append(kUserWordMark);
  return out;
}
