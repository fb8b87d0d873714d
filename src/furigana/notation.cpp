#include "furigana/notation.h"

#include <algorithm>
#include <span>
#include <utility>

#include "furigana/aozora_notes.h"
#include "sub/analysis/segmentation.h"

namespace {

using Spans = std::vector<Given_span>;

bool Same_notation(const Notation& a, const Notation& b) {
  if (a.format || b.format) return a.format == b.format;
  return a.markup.Kakko1 == b.markup.Kakko1 && a.markup.Kakko2 == b.markup.Kakko2 &&
         a.markup.Kugiri1 == b.markup.Kugiri1 && a.markup.Kugiri2 == b.markup.Kugiri2;
}

// One of the text's own characters (or strings) that is markup in the
// output's notation, and how the output writes it.
struct Own_mark {
  std::string_view text;
  std::string_view written;
};

// Aozora's 《 》 ｜ as their notes. In a notation that puts a mark before
// each word, its reading mark as it is ([ of brackets): kept from the
// annotation, which would take it for a reading and put the word's mark
// before it.
std::vector<Own_mark> Own_marks(const Notation& notation) {
  std::vector<Own_mark> marks;
  if (notation.format == Format::aozora) {
    for (const Aozora_mark& mark : kAozoraMarks) marks.push_back(Own_mark{mark.character, mark.note});
  } else if (!notation.markup.Kugiri1.empty() && !notation.markup.Kakko1.empty()) {
    marks.push_back(Own_mark{notation.markup.Kakko1, notation.markup.Kakko1});
  }
  return marks;
}

// `text`, characters of the text's own, as the output writes them.
void Append_own(std::string& out, std::string_view text, const std::vector<Own_mark>& marks) {
  for (std::size_t at = 0; at < text.size();) {
    const auto mark = std::find_if(marks.begin(), marks.end(),
                                   [&](const Own_mark& m) { return text.substr(at).starts_with(m.text); });
    if (mark == marks.end()) {
      out += text[at++];
    } else {
      out.append(mark->written);
      at += mark->text.size();
    }
  }
}

// A part of the text that is written instead of annotated: a span taken
// as given, or one of the text's own marks (`span` null).
struct Kept {
  std::size_t begin = 0;
  std::size_t end = 0;
  const Given_span* span = nullptr;
  bool as_is = true;  // the span is written as the text has it
};

// The parts of a text kept from the annotation, in order and apart, with
// the spans they point into.
struct Kept_parts {
  Spans out;   // in the output's notation
  Spans from;  // in the notation of --from
  std::vector<Own_mark> marks;
  std::vector<Kept> parts;
  Kept_parts() = default;
  Kept_parts(Kept_parts&&) = default;  // moved, the spans stay where the parts point
  Kept_parts(const Kept_parts&) = delete;
};

// The spans of both notations in order, those of `from` first where they
// overlap.
std::vector<Kept> Taken_spans(const Spans& from, const Spans& out, bool from_as_is) {
  std::vector<Kept> taken;
  const auto take = [&](const Given_span& span, bool as_is) {
    taken.push_back(Kept{span.begin, span.end, &span, as_is});
  };
  std::size_t o = 0;
  for (const Given_span& f : from) {
    for (; o < out.size() && out[o].begin < f.end; ++o) {
      if (out[o].end <= f.begin) take(out[o], true);
    }
    take(f, from_as_is || (f.pairs.empty() && f.stands_for.empty()));
  }
  for (; o < out.size(); ++o) {
    if (taken.empty() || out[o].begin >= taken.back().end) take(out[o], true);
  }
  return taken;
}

// The text's own marks in [begin, end) of `text`, added to `parts` in order.
void Add_own_marks(std::vector<Kept>& parts, std::string_view text, std::size_t begin, std::size_t end,
                   const std::vector<Own_mark>& marks) {
  const std::size_t first = parts.size();
  const std::string_view gap = text.substr(0, end);
  for (const Own_mark& mark : marks) {
    for (std::size_t at = gap.find(mark.text, begin); at != std::string_view::npos;
         at = gap.find(mark.text, at + mark.text.size())) {
      parts.push_back(Kept{at, at + mark.text.size(), nullptr, true});
    }
  }
  if (marks.size() > 1) {
    std::sort(parts.begin() + static_cast<std::ptrdiff_t>(first), parts.end(),
              [](const Kept& a, const Kept& b) { return a.begin < b.begin; });
  }
}

Kept_parts Find_kept(std::string_view text, const Given_notations& notations) {
  Kept_parts kept;
  kept.out = Given_readings(text, notations.out);
  if (notations.from) kept.from = Given_readings(text, *notations.from);
  kept.marks = Own_marks(notations.out);
  const bool from_as_is = notations.from && Same_notation(*notations.from, notations.out);
  std::size_t at = 0;
  for (const Kept& taken : Taken_spans(kept.from, kept.out, from_as_is)) {
    Add_own_marks(kept.parts, text, at, taken.begin, kept.marks);
    kept.parts.push_back(taken);
    at = taken.end;
  }
  Add_own_marks(kept.parts, text, at, text.size(), kept.marks);
  return kept;
}

void Append_kept(std::string& out, std::string_view text, const Kept& part, const Kept_parts& kept,
                 const Config& markup) {
  const std::string_view raw = text.substr(part.begin, part.end - part.begin);
  if (part.span == nullptr) {
    Append_own(out, raw, kept.marks);
  } else if (part.as_is) {
    out.append(raw);
  } else if (!part.span->pairs.empty()) {
    for (const Given_pair& p : part.span->pairs) {
      out.append(markup.Kugiri1);
      Append_own(out, p.base, kept.marks);
      out.append(markup.Kakko1);
      Append_own(out, p.reading, kept.marks);
      out.append(markup.Kakko2).append(markup.Kugiri2);
    }
  } else {
    Append_own(out, part.span->stands_for, kept.marks);
  }
}

// [begin, end) of `text` with the kept `parts` in it, and `annotate` of
// the text between them.
void Append_with_kept(std::string& out, std::string_view text, std::size_t begin, std::size_t end,
                      std::span<const Kept> parts, const Kept_parts& kept, const Config& markup,
                      const std::function<std::string(std::string_view)>& annotate) {
  std::size_t at = begin;
  for (const Kept& part : parts) {
    if (part.begin > at) out.append(annotate(text.substr(at, part.begin - at)));
    Append_kept(out, text, part, kept, markup);
    at = part.end;
  }
  if (at < end) out.append(annotate(text.substr(at, end - at)));
}

// Where the analyser cuts `line`, a cut that falls inside a kept part
// moved to the part's end.
std::vector<std::size_t> Chunk_ends(std::string_view line, const std::vector<Kept>& parts) {
  std::vector<std::size_t> ends;
  std::size_t k = 0;  // the first part that ends after the last cut
  for (std::size_t at = 0; at < line.size();) {
    std::size_t end = Chunk_end(line, at);
    while (k < parts.size() && parts[k].end <= end) ++k;
    if (k < parts.size() && parts[k].begin < end) end = parts[k].end;
    ends.push_back(end);
    at = end;
  }
  return ends;
}

}  // namespace

Notation Format_notation(Format format) { return Notation{format, Format_markup(format)}; }

Notation Markup_notation(const Config& markup) {
  for (const Format format : {Format::ruby, Format::rp, Format::aozora, Format::brackets, Format::parens}) {
    const Notation notation = Format_notation(format);
    if (Same_notation(Notation{std::nullopt, markup}, Notation{std::nullopt, notation.markup})) return notation;
  }
  return Notation{std::nullopt, markup};
}

std::optional<Format> Parse_from(std::string_view name) {
  if (name == "aozora") return Format::aozora;
  if (name == "ruby") return Format::ruby;
  if (name == "parens") return Format::parens;
  if (name == "brackets") return Format::brackets;
  return std::nullopt;
}

std::string_view From_names() { return "aozora, ruby, parens, brackets"; }

std::string Annotate_given(std::string_view text, const Given_notations& notations,
                           const std::function<std::string(std::string_view)>& annotate) {
  if (text.empty()) return annotate(text);
  const Kept_parts kept = Find_kept(text, notations);
  std::string out;
  Append_with_kept(out, text, 0, text.size(), kept.parts, kept, notations.out.markup, annotate);
  return out;
}

std::string Annotate_given_by_chunks(std::string_view text, const Given_notations& notations,
                                     const std::function<std::string(std::string_view)>& annotate) {
  if (text.empty()) return annotate(text);
  std::string out;
  std::size_t plain = 0;  // start of the text without kept parts not annotated yet
  for (std::size_t line_begin = 0; line_begin < text.size();) {
    const std::size_t lf = text.find('\n', line_begin);
    const std::size_t line_end = lf == std::string_view::npos ? text.size() : lf + 1;
    const std::string_view line = text.substr(line_begin, line_end - line_begin);
    const Kept_parts kept = Find_kept(line, notations);
    if (!kept.parts.empty()) {
      const std::span<const Kept> parts = kept.parts;
      std::size_t at = 0;
      std::size_t k = 0;  // the first part not written yet
      for (const std::size_t end : Chunk_ends(line, kept.parts)) {
        const std::size_t first = k;
        while (k < parts.size() && parts[k].begin < end) ++k;
        if (k > first) {
          if (plain < line_begin + at) out.append(annotate(text.substr(plain, line_begin + at - plain)));
          Append_with_kept(out, line, at, end, parts.subspan(first, k - first), kept, notations.out.markup,
                           annotate);
          plain = line_begin + end;
        }
        at = end;
      }
    }
    line_begin = line_end;
  }
  if (plain < text.size()) out.append(annotate(text.substr(plain)));
  return out;
}

std::vector<std::size_t> Given_chunk_ends(std::string_view line, const Given_notations& notations) {
  return Chunk_ends(line, Find_kept(line, notations).parts);
}
