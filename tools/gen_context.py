#!/usr/bin/env python3
"""Writes src/sub/readings/context_table.inc, the readings of words that are
read differently next to different words (後 あと/ご/のち, 止める とめる/やめる),
from two files of rules:

  tools/data/context.tsv          written by hand (its header describes the rows)
  tools/data/context_learned.tsv  learned from the ROHAN sentences 1-2400

Run from anywhere: python3 tools/gen_context.py
  writes the table from both files; needs neither MeCab nor the sentences.
python3 tools/gen_context.py --learn
  first learns context_learned.tsv again: runs the `mecab` command (IPADIC)
  over sentences 1-2400 of tests/data/rohan/sentences.ruby.txt, lines up its
  words with the authors' readings, and keeps, for each word of TARGETS, the
  rules that the sentences support well (below). Sentences 2401-3000 are
  held out and never read. Then prints how the hand-written and the learned
  rules together score on the sentences they were learned from.

How rules are learned. For each occurrence of a TARGETS word whose kanji the
authors read as one span, the reading of those kanji is the example's class;
its features are the word's part of speech and the words just before and
after it. A candidate rule is the word alone (a default) or the word with
one feature. It is kept when it covers at least MIN_SUPPORT occurrences
(MIN_SUPPORT_EVERYWHERE for the word alone, which decides everywhere), at
least MIN_AGREEMENT of them read as it says, and it puts right at least
MIN_GAIN more occurrences than it puts wrong compared with the analyser.
A learned rule that only repeats a hand-written one is dropped. Few words
occur often enough in 2,400 sentences to learn anything; the hand-written
rules, from ordinary grammar, cover the rest.

Exits with status 1, writing nothing, when a row does not make sense.
"""
import collections
import os
import re
import subprocess
import sys
from generated import write_or_check

HERE = os.path.dirname(os.path.abspath(__file__))
HAND = os.path.join(HERE, "data", "context.tsv")
LEARNED = os.path.join(HERE, "data", "context_learned.tsv")
TARGET = os.path.join(HERE, "..", "src", "sub", "readings", "context_table.inc")
ROHAN = os.path.join(HERE, "..", "tests", "data", "rohan", "sentences.ruby.txt")
ROHAN_LEARNED = 2400
DICTIONARIES = ["/var/lib/mecab/dic/ipadic-utf8", "/usr/lib/x86_64-linux-gnu/mecab/dic/ipadic-utf8"]

# The words (base forms) whose readings are learned. Not 明日: the ROHAN
# sentences are read aloud and read it あす throughout, the formal reading,
# where ordinary text says あした; context.tsv decides between the two.
TARGETS = ("後 他 止める 止む 止まる 間 この間 その間 降る 降りる 辛い 市場 角 注ぐ 注ぎ込む "
           "上手 下手 人気 生 今日 大家 最中 心中 見物 色紙 寒気 分別 目下 皆 金 音 夜 着く 着る "
           "入る 入れる 良い").split()
MIN_SUPPORT = 3
MIN_SUPPORT_EVERYWHERE = 5   # for a rule that holds wherever the word occurs
MIN_AGREEMENT = 0.75
MIN_GAIN = 2

FIELDS = ["word", "reading", "pos", "before2", "before1", "after1", "after2", "after3", "ending", "note"]
CONDITIONS = FIELDS[2:9]


class RowError(Exception):
    pass


def is_hiragana(text):
    return bool(text) and all("\u3041" <= c <= "\u3096" or c == "ー" for c in text)


KATAKANA = "%katakana"   # the alternative for a word written in katakana


def all_katakana(text):
    """Whether text is written in katakana, ー included (ハワイ)."""
    return bool(text) and all("\u30a1" <= c <= "\u30fa" or c == "ー" for c in text)


def is_kana(c):
    return "\u3041" <= c <= "\u309f"


def kanji_run(surface):
    """The word split around its first run of characters that are not
    hiragana (この|間|, |止|め, |注|ぎ込む); None when it has none."""
    m = re.fullmatch(r"([\u3041-\u309f]*)([^\u3041-\u309f]+)(.*)", surface)
    return m.groups() if m else None


def run_reading(surface, reading):
    """The part of a word's reading (hiragana) that belongs to its first
    run of kanji, as context.cpp finds it: the reading less the kana written
    before the run and, after it, from the first kana written after the run
    (or all of it when only kana follow); None when they are not there."""
    before, _, after = kanji_run(surface)
    if not reading.startswith(before):
        return None
    rest = reading[len(before):]
    if not after:
        return rest or None
    if all(is_kana(c) for c in after):
        return rest[:len(rest) - len(after)] if rest.endswith(after) and len(rest) > len(after) else None
    end = rest.find(after[0], 1)
    return rest[:end] if end > 0 else None


def check_condition(field, text):
    if text == "-":
        return
    body = text[1:] if text.startswith("!") else text
    for alt in body.split("|"):
        if not alt or alt in ("=", "@", "*") or "\t" in alt:
            raise RowError("bad alternative %r in %s" % (alt, field))
        if alt.startswith("%") and alt != KATAKANA:
            raise RowError("unknown class %r in %s" % (alt, field))


def read_rules(path, source):
    rules = []
    if not os.path.exists(path):
        return rules
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            try:
                if len(fields) != len(FIELDS):
                    raise RowError("a row has %d fields" % len(FIELDS))
                row = dict(zip(FIELDS, fields))
                if not is_hiragana(row["reading"]):
                    raise RowError("reading %s is not hiragana" % row["reading"])
                if kanji_run(row["word"]) is None:
                    raise RowError("word %s has no kanji" % row["word"])
                if row["pos"].startswith("!") or "|" in row["pos"]:
                    raise RowError("pos is one part of speech")
                for c in CONDITIONS[1:]:
                    check_condition(c, row[c])
            except RowError as e:
                raise RowError("%s:%d: %s" % (path, number, e))
            row["source"] = source
            row["line"] = number
            rules.append(row)
    return rules


def specificity(rule):
    return sum(rule[c] != "-" for c in CONDITIONS)


def ordered(rules):
    """Rules by word (bytes), most specific first, hand-written before
    learned, then in file order."""
    return sorted(rules, key=lambda r: (r["word"].encode("utf-8"), -specificity(r),
                                        r["source"] != "hand", r["line"]))


# ---------------------------------------------------------------------------
# Matching, as context.cpp does it: a token is (surface, features).

def alt_holds(alt, token):
    if token is None:
        return alt in ("^", "$")
    surface, feature = token
    if alt in ("^", "$"):
        return False
    if alt == KATAKANA:
        return all_katakana(surface)
    if alt.startswith("="):
        return len(feature) > 6 and feature[6] == alt[1:]
    if alt.startswith("@"):
        return ",".join(feature).startswith(alt[1:])
    if alt.endswith("*"):
        return surface.startswith(alt[:-1])
    return surface == alt


def field_holds(text, token):
    if text == "-":
        return True
    negate = text.startswith("!")
    body = text[1:] if negate else text
    hit = any(alt_holds(a, token) for a in body.split("|"))
    return hit != negate


def rule_holds(rule, tokens, k):
    def at(i):
        return tokens[i] if 0 <= i < len(tokens) else None
    if rule["pos"] != "-" and not ",".join(tokens[k][1]).startswith(rule["pos"]):
        return False
    for field, offset in (("before2", -2), ("before1", -1), ("after1", 1), ("after2", 2), ("after3", 3)):
        if not field_holds(rule[field], at(k + offset)):
            return False
    return ending_holds(rule["ending"], sentence_ending(tokens, k))


SENTENCE_ENDS = ("。", "！", "？", "!", "?", "．")
OPENS = ("「", "『", "（", "(", "【")
CLOSES = ("」", "』", "）", ")", "】")


def sentence_ending(tokens, k):
    """The sentence from token k on, as context.cpp takes it: up to the mark
    that ends it (or the bracket that closes the quote it stands in) or the
    line's end, a quote inside it passed over, the marks at its end left out."""
    end, depth = k, 0
    while end < len(tokens):
        s = tokens[end][0]
        if s in OPENS:
            depth += 1
        elif s in CLOSES:
            if depth == 0:
                break
            depth -= 1
        elif depth == 0 and s in SENTENCE_ENDS:
            break
        end += 1
    while end > k + 1 and tokens[end - 1][1][0] == "記号":
        end -= 1
    return "".join(t[0] for t in tokens[k:end])


def ending_holds(text, ending):
    if text == "-":
        return True
    negate = text.startswith("!")
    body = text[1:] if negate else text
    return any(ending.endswith(a) for a in body.split("|")) != negate


def decide(rules_by_word, tokens, k):
    """The reading a rule gives the kanji of token k, or None."""
    for rule in rules_by_word.get(tokens[k][1][6] if len(tokens[k][1]) > 6 else "", []):
        if rule_holds(rule, tokens, k):
            return rule["reading"]
    return None


# ---------------------------------------------------------------------------
# Learning from the ROHAN sentences.

SPAN = re.compile(r"｜([^《]*)《([^》]*)》")


def kata_to_hira(text):
    return "".join(chr(ord(c) - 0x60) if "ァ" <= c <= "ヶ" else c for c in text)


def learned_sentences():
    with open(ROHAN, encoding="utf-8") as f:
        lines = f.read().split("\n")
    dashes = [k for k, line in enumerate(lines) if line.startswith("-----")]
    sentences = [line for line in lines[dashes[-1] + 1:] if line.strip()]
    return sentences[:ROHAN_LEARNED]


def parse_sentence(text):
    """The plain sentence and its spans (start, end, reading)."""
    plain, spans, pos, i = [], [], 0, 0
    for m in SPAN.finditer(text):
        plain.append(text[i:m.start()])
        pos += m.start() - i
        spans.append((pos, pos + len(m.group(1)), m.group(2)))
        plain.append(m.group(1))
        pos += len(m.group(1))
        i = m.end()
    plain.append(text[i:])
    return "".join(plain), spans


def run_mecab(plains):
    args = ["mecab"]
    for d in DICTIONARIES:
        if os.path.isdir(d):
            args += ["-d", d]
            break
    out = subprocess.run(args, input="\n".join(plains) + "\n", capture_output=True, text=True,
                         check=True).stdout
    sentences, current = [], []
    for line in out.split("\n"):
        if line == "EOS":
            sentences.append(current)
            current = []
        elif line:
            surface, _, feature = line.partition("\t")
            current.append((surface, feature.split(",")))
    return sentences


def examples():
    """Every occurrence of a TARGETS word whose kanji the authors read as
    one span: (tokens, index, authors' reading, analyser's reading)."""
    parsed = [parse_sentence(s) for s in learned_sentences()]
    analysed = run_mecab([p for p, _ in parsed])
    if len(analysed) != len(parsed):
        raise RowError("mecab gave %d sentences for %d" % (len(analysed), len(parsed)))
    out = []
    for (plain, spans), tokens in zip(parsed, analysed):
        pos = 0
        for k, (surface, feature) in enumerate(tokens):
            start = plain.find(surface, pos)
            pos = start + len(surface)
            if len(feature) < 8 or feature[6] not in TARGETS:
                continue
            parts = kanji_run(surface)
            if parts is None:
                continue
            before, kanji, _ = parts
            k_start = start + len(before)
            gold = [r for s, e, r in spans if s == k_start and e == k_start + len(kanji)]
            mine = run_reading(surface, kata_to_hira(feature[7]))
            if not gold or mine is None:
                continue
            out.append((tokens, k, gold[0], mine))
    return out


def candidates(tokens, k):
    """The single-feature conditions an occurrence offers."""
    def surface(i):
        if i < 0:
            return "^"
        if i >= len(tokens):
            return "$"
        return tokens[i][0]
    feature = tokens[k][1]
    yield ("pos", ",".join(feature[:2]))
    yield ("before1", surface(k - 1))
    yield ("after1", surface(k + 1))


def learn(hand):
    found = examples()
    by_word = collections.defaultdict(list)
    for ex in found:
        by_word[ex[0][ex[1]][1][6]].append(ex)
    hand_keys = {(r["word"], r["reading"]) + tuple(r[c] for c in CONDITIONS) for r in hand}
    learned = []
    for word in sorted(by_word, key=lambda w: w.encode("utf-8")):
        exs = by_word[word]
        groups = collections.defaultdict(list)
        groups[None] = exs
        for ex in exs:
            for cand in set(candidates(ex[0], ex[1])):
                groups[cand].append(ex)
        for cand, covered in sorted(groups.items(), key=lambda g: (g[0] is not None, str(g[0]))):
            everywhere = len(covered) == len(exs)
            if len(covered) < (MIN_SUPPORT_EVERYWHERE if everywhere else MIN_SUPPORT):
                continue
            if cand is not None and everywhere:
                continue    # the word alone says as much
            counts = collections.Counter(ex[2] for ex in covered)
            reading, agree = counts.most_common(1)[0]
            if agree / len(covered) < MIN_AGREEMENT:
                continue
            gain = sum(ex[2] == reading and ex[3] != reading for ex in covered) - \
                sum(ex[3] == ex[2] and ex[2] != reading for ex in covered)
            if gain < MIN_GAIN:
                continue
            row = {c: "-" for c in CONDITIONS}
            row.update(word=word, reading=reading, source="learned", line=len(learned))
            if cand is not None:
                field, value = cand
                row[field] = value if field == "pos" else value.replace("|", "")
            if (word, reading) + tuple(row[c] for c in CONDITIONS) in hand_keys:
                continue
            if cand is not None and any(r["word"] == word and r["reading"] == reading and
                                        specificity(r) == 0 for r in learned):
                continue    # the word's learned default already reads so
            analyser = sum(ex[3] == reading for ex in covered)
            row["note"] = "learned from ROHAN 1-%d, n=%d (%d read so, the analyser %d)" % (
                ROHAN_LEARNED, len(covered), agree, analyser)
            learned.append(row)
    return learned, found


def write_learned(rules):
    out = ["# Rules learned by tools/gen_context.py --learn from the ROHAN sentences 1-%d" % ROHAN_LEARNED,
           "# (tests/data/rohan/sentences.ruby.txt; CC0), with the analyser MeCab and IPADIC.",
           "# Do not edit by hand: run the script again. Each row's note says how many",
           "# occurrences it covers (n), how many of them the corpus authors read as the",
           "# row says, and how many the analyser read so. A rule is kept when n >= %d," % MIN_SUPPORT,
           "# (%d for a rule of the word alone), at least %d%% agree, and it puts right" % (MIN_SUPPORT_EVERYWHERE,
               round(MIN_AGREEMENT * 100)),
           "# at least %d more occurrences than it puts wrong. The fields are those of" % MIN_GAIN,
           "# context.tsv.",
           "#",
           "# " + "\t".join(FIELDS)]
    for r in rules:
        out.append("\t".join(r[f] for f in FIELDS))
    with open(LEARNED, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")


def score(rules, found):
    by_word = collections.defaultdict(list)
    for r in ordered(rules):
        by_word[r["word"]].append(r)
    analyser = ruled = 0
    for tokens, k, gold, mine in found:
        analyser += mine == gold
        ruled += (decide(by_word, tokens, k) or mine) == gold
    print("ROHAN 1-%d, %d occurrences of the words: analyser %d right, with the rules %d" % (
        ROHAN_LEARNED, len(found), analyser, ruled))


# ---------------------------------------------------------------------------

def c_string(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


def write_table(rules):
    out = ["// Generated by tools/gen_context.py from tools/data/context.tsv (written by hand)",
           "// and tools/data/context_learned.tsv (learned from the ROHAN sentences 1-%d)." % ROHAN_LEARNED,
           "// Do not edit by hand.",
           "// Each rule: the word's base form, the reading of its kanji, its part of speech,",
           "// the words two and one before it and one, two and three after it, and the end of",
           "// its sentence (\"\" for anything). By word in byte order; a word's rules most",
           "// specific first.",
           "",
           "constexpr Context_rule kContextRules[] = {"]
    for r in ordered(rules):
        where = "hand" if r["source"] == "hand" else "learned"
        out.append("    // %s: %s" % (where, r["note"]))
        values = [r["word"], r["reading"]] + ["" if r[c] == "-" else r[c] for c in CONDITIONS]
        out.append("    {" + ", ".join(c_string(v) for v in values) + "},")
    out.append("};")
    out.append("")
    write_or_check(TARGET, "\n".join(out), sys.argv[1:] == ["--check"], "tools/data/context.tsv", "gen_context.py")


def main():
    try:
        hand = read_rules(HAND, "hand")
        if "--learn" in sys.argv[1:]:
            learned, found = learn(hand)
            write_learned(learned)
            score([], found)
            score(hand, found)
            score(hand + learned, found)
        learned = read_rules(LEARNED, "learned")
    except (RowError, subprocess.CalledProcessError, OSError) as e:
        print(e, file=sys.stderr)
        sys.exit(1)
    write_table(hand + learned)
    print("%d hand-written rules, %d learned" % (len(hand), len(learned)))


if __name__ == "__main__":
    main()
