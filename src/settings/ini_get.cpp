// Asking for a value: the %(name)s references of a value are replaced only
// then, so that every key they name has its last value from the whole file.

#include <cstdint>
#include <optional>

#include "settings/ini.h"

namespace {

constexpr int kRounds = 99;

const Ini_value* find_value(const Ini& ini, std::string_view section, std::string_view key) {
  const auto s = ini.sections.find(section);
  if (s == ini.sections.end()) return nullptr;
  const auto k = s->second.find(key);
  return k == s->second.end() ? nullptr : &k->second;
}

struct Reference {
  std::size_t start = 0;
  std::size_t size = 0;   // of the whole "%(name)s"
  std::string_view name;
};

// The leftmost "%(" that a non-empty name without ")" and then ")s" follow.
// The first ")" after each "%(" is remembered, so a run of "%(" without a
// closing ")s" costs one pass, not one pass per "%(".
std::optional<Reference> find_reference(std::string_view text) {
  std::size_t close = 0;
  for (std::size_t at = text.find("%("); at != std::string_view::npos; at = text.find("%(", at + 1)) {
    if (close < at + 2) close = text.find(')', at + 2);
    if (close == std::string_view::npos) return std::nullopt;
    if (close > at + 2 && close + 1 < text.size() && text[close + 1] == 's') {
      return Reference{at, close + 2 - at, text.substr(at + 2, close - at - 2)};
    }
  }
  return std::nullopt;
}

// Replaces every occurrence of the reference `pattern` from `from` on;
// nothing when the value would outgrow kIniValueLimit.
bool replace_all(std::string& text, std::size_t from, std::string_view pattern,
                 std::string_view replacement) {
  std::uint64_t count = 0;
  for (std::size_t at = text.find(pattern, from); at != std::string::npos;
       at = text.find(pattern, at + pattern.size())) {
    ++count;
  }
  if (replacement.size() > kIniValueLimit) return false;
  const std::uint64_t grown =
      std::uint64_t{text.size()} - count * pattern.size() + count * replacement.size();
  if (grown > kIniValueLimit) return false;

  std::string out;
  out.reserve(static_cast<std::size_t>(grown));
  out.append(text, 0, from);
  std::size_t done = from;
  for (std::size_t at = text.find(pattern, from); at != std::string::npos;
       at = text.find(pattern, at + pattern.size())) {
    out.append(text, done, at - done);
    out.append(replacement);
    done = at + pattern.size();
  }
  out.append(text, done, std::string::npos);
  text = std::move(out);
  return true;
}

}  // namespace

std::string Ini_get(const Ini& ini, std::string_view section, std::string_view key) {
  const Ini_value* value = find_value(ini, section, key);
  if (value == nullptr) return {};
  std::string text = value->text;
  if (value->literal) return text;
  for (int round = 0; round < kRounds; ++round) {
    const std::optional<Reference> ref = find_reference(text);
    if (!ref) break;
    const Ini_value* named = ref->name == key ? nullptr : find_value(ini, section, ref->name);
    if (named == nullptr) named = find_value(ini, "DEFAULT", ref->name);
    if (named == nullptr) break;
    // The pattern is copied: replacing rewrites the text it points into.
    const std::string pattern(text, ref->start, ref->size);
    if (!replace_all(text, ref->start, pattern, named->text)) break;
  }
  return text;
}

int Ini_line(const Ini& ini, std::string_view section, std::string_view key) {
  const Ini_value* value = find_value(ini, section, key);
  return value ? value->line : 0;
}
