#include "furigana/notation.h"

#include <utility>

#include "sub/analysis/segmentation.h"

namespace {

using Spans = std::vector<Given_span>;

bool Same_notation(const Notation& a, const Notation& b) {
  if (a.format || b.format) return a.format == b.format;
  return a.markup.Kakko1 == b.markup.Kakko1 && a.markup.Kakko2 == b.markup.Kakko2 &&
         a.markup.Kugiri1 == b.markup.Kugiri1 && a.markup.Kugiri2 == b.markup.Kugiri2;
}

// A span of the readings taken as given, and whether it is written as it is.
struct Taken {
  const Given_span* span;
  bool as_is;
};

// The spans of both notations in order, those of `from` first where they
// overlap.
std::vector<Taken> Taken_spans(const Spans& from, const Spans& out, bool from_as_is) {
  std::vector<Taken> taken;
  std::size_t o = 0;
  for (const Given_span& f : from) {
    for (; o < out.size() && out[o].begin < f.end; ++o) {
      if (out[o].end <= f.begin) taken.push_back(Taken{&out[o], true});
    }
    taken.push_back(Taken{&f, from_as_is || f.pairs.empty()});
  }
  for (; o < out.size(); ++o) {
    if (taken.empty() || out[o].begin >= taken.back().span->end) taken.push_back(Taken{&out[o], true});
  }
  return taken;
}

void Append_annotated_with_given(std::string& out, std::string_view text, const Given_notations& notations,
                                 const std::function<std::string(std::string_view)>& annotate) {
  const Spans out_spans = Given_readings(text, notations.out);
  const Spans from_spans = notations.from ? Given_readings(text, *notations.from) : Spans{};
  const bool from_as_is = notations.from && Same_notation(*notations.from, notations.out);
  const Config& m = notations.out.markup;
  std::size_t at = 0;
  for (const auto& [span, as_is] : Taken_spans(from_spans, out_spans, from_as_is)) {
    if (span->begin > at) out.append(annotate(text.substr(at, span->begin - at)));
    if (as_is) {
      out.append(text.substr(span->begin, span->end - span->begin));
    } else {
      for (const Given_pair& p : span->pairs) {
        out.append(m.Kugiri1).append(p.base).append(m.Kakko1).append(p.reading).append(m.Kakko2).append(m.Kugiri2);
      }
    }
    at = span->end;
  }
  if (at < text.size() || text.empty()) out.append(annotate(text.substr(at)));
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
  std::string out;
  Append_annotated_with_given(out, text, notations, annotate);
  return out;
}

std::string Annotate_given_by_chunks(std::string_view text, const Given_notations& notations,
                                     const std::function<std::string(std::string_view)>& annotate) {
  std::string out;
  std::size_t plain = 0;  // start of the chunks without given readings not annotated yet
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = Chunk_end(text, at);
    const std::string_view chunk = text.substr(at, end - at);
    const bool given = !Given_readings(chunk, notations.out).empty() ||
                       (notations.from && !Given_readings(chunk, *notations.from).empty());
    if (given) {
      if (plain < at) out.append(annotate(text.substr(plain, at - plain)));
      Append_annotated_with_given(out, chunk, notations, annotate);
      plain = end;
    }
    at = end;
  }
  if (plain < text.size() || text.empty()) out.append(annotate(text.substr(plain)));
  return out;
}
