#!/usr/bin/env python3
"""Writes src/sub/readings/rare_on_table.inc: an on (Sino-Japanese) reading
for kanji outside the 2010 Joyo list (哭 こく, 棲 せい, 瞰 かん), as the
words of IPADIC show it.

Source: the dictionary MeCab analyses with, in the form Debian's
mecab-ipadic package installs it (/usr/share/mecab/dic/ipadic/*.csv,
EUC-JP; a row is surface, left id, right id, cost, part of speech (four
fields), conjugation type and form, base form, reading in katakana,
pronunciation), and the Joyo on readings of tools/data/joyo-2010-readings.tsv
(tools/gen_on.py). Only this script reads the dictionary's source; the
build uses the committed table.

IPADIC lists many Sino-Japanese words that put a rarer kanji beside Joyo
kanji: 痛哭 ツウコク, 鬼哭 キコク, 同棲 ドウセイ. A word of two or three
kanji, all but one of them Joyo kanji with on readings, whose reading is
their on readings and one piece more, gives that piece as the rare kanji's
reading. The Joyo readings may change as they do inside a word (a final
く, つ or ち as っ, the first kana of a kanji after the first voiced or
half-voiced: 吉報 きっぽう, 三階 さんがい), and so may the piece: a piece
ending in っ is a reading ending in く, つ or ち, a voiced piece after the
first kanji may be a plain reading voiced. Names (the dictionary's 固有名詞)
are left out: they take kun readings and readings of their own.

A reading is kept when it has the shape of an on reading (one kana, or one
and a small ゃ, ゅ or ょ, then at most one of ん う い く つ, or き or ち
after the vowels the Joyo on readings have before them) and when enough
words show it: at least MIN_WORDS different words, and at least MIN_SHARE
of the words that give the kanji a piece at all (kun words count against
it: 鼠 is そ in 窮鼠 and 鼠輩, ねずみ in 地鼠). A word that holds another of
the kanji's words shows nothing new (両棲類 beside 両棲; 茄子紺 and 唐茄子
beside 茄子, whose 子 is read す, so 茄 gets nothing). A second round reads
the words again with the kanji of the first round as known: 俯瞰 shows 瞰
once 俯 has its reading from 俯角 and 俯仰.

The thresholds come from the Joyo kanji, whose readings are known: each
in turn is taken as unknown, its reading derived from the words where the
other kanji are Joyo kanji, and compared with the list (--evaluate). A
rare kanji has few words (half of those with any have one), so the words
of each Joyo kanji are also cut to 1, 2, 3 or 4 drawn at random. From one
word the reading is one of the kanji's on readings for 96% of the kanji,
the kanji's main one for 94%; needing 2 words and 2/3 of them, 99.4% and
98.6% from 2 words, 98.8% and 97.5% from 3, 99.6% and 99.1% from all (1,892
of 2,054 kanji). A share of 1/2 lets more kun words win (98.8% from 4
words, against 99.4%); 4/5 loses one kanji in seven of those read from 3
or 4 words for half a point. On the ROHAN sentences 1-2400 and the gold
corpus, a single word would be enough to read 仔羊 しよう (仔 from 仔細
alone), and changes nothing else.

Run from anywhere: python3 tools/gen_rare_on.py [DICTIONARY_FOLDER]
With --check, writes nothing and exits with status 1 when the committed
file is not what the dictionary makes (a missing dictionary is an error:
scripts/setup installs it). With --evaluate, writes nothing and prints how
well the derivation finds the Joyo kanji's own on readings.
"""
import glob
import os
import random
import re
import sys

from generated import write_or_check
import gen_on

HERE = os.path.dirname(os.path.abspath(__file__))
TARGET = os.path.join(HERE, "..", "src", "sub", "readings", "rare_on_table.inc")
DICTIONARY = "/usr/share/mecab/dic/ipadic"

MIN_WORDS = 2            # different words that show the reading
MIN_SHARE = 2 / 3        # of the words that give the kanji a piece
ROUNDS = 2

VOICED = dict(zip("かきくけこさしすせそたちつてとはひふへほ", "がぎぐげござじずぜぞだぢづでどばびぶべぼ"))
HALF_VOICED = dict(zip("はひふへほ", "ぱぴぷぺぽ"))
PLAIN = {v: k for k, v in list(VOICED.items()) + list(HALF_VOICED.items())}
# One kana (with a small ゃ ゅ ょ), then at most one of ん う い く つ, or き
# after a kana of the i or e row (式 しき, 石 せき), or ち after one of the
# a, i or e row (八 はち, 一 いち), as the Joyo on readings are made.
ON_SHAPE = re.compile("^[ぁ-ゖ][ゃゅょ]?[んういくつ]?$")
I_E_ROWS = set("いきしちにひみりぎじぢびぴえけせてねへめれげぜでべぺ")
A_ROW = set("あかさたなはまやらわがざだばぱ")


def hiragana(s):
    return "".join(chr(ord(c) - 0x60) if 0x30A1 <= ord(c) <= 0x30F6 else c for c in s)


def is_kanji(c):
    cp = ord(c)
    return 0x4E00 <= cp <= 0x9FFF or 0x3400 <= cp <= 0x4DBF or 0xF900 <= cp <= 0xFAFF or 0x20000 <= cp <= 0x2FA1F


def joyo_kanji():
    """Every kanji of the 2010 list, with or without an on reading."""
    readings, _ = gen_on.on_readings()
    kanji = set(readings)
    with open(gen_on.SOURCE, encoding="utf-8", newline="") as f:
        next(f)
        for line in f:
            kanji.add(line.split("\t", 1)[0].strip())
    kanji.update(gen_on.PRINTED_FORMS.values())
    return kanji


def dictionary_words(folder):
    """(surface, reading in hiragana) of the dictionary's words of two or
    three kanji that are not names, each once."""
    files = sorted(glob.glob(os.path.join(folder, "*.csv")))
    if not files:
        sys.exit("gen_rare_on.py: no dictionary source in %s (Debian's mecab-ipadic package)" % folder)
    words = set()
    for path in files:
        with open(path, encoding="euc-jp") as f:
            for line in f:
                fields = line.rstrip("\n").split(",")
                if len(fields) < 12 or fields[5] == "固有名詞":
                    continue
                surface, reading = fields[0], hiragana(fields[11])
                if 2 <= len(surface) <= 3 and all(is_kanji(c) for c in surface) and reading != "*":
                    words.add((surface, reading))
    return sorted(words)


def forms(reading, first, last):
    """The forms a known kanji's on reading takes in a word."""
    heads = [reading]
    if not first and reading[0] in VOICED:
        heads.append(VOICED[reading[0]] + reading[1:])
        if reading[0] in HALF_VOICED:
            heads.append(HALF_VOICED[reading[0]] + reading[1:])
    out = list(heads)
    if not last:
        out += [h[:-1] + "っ" for h in heads if len(h) > 1 and h[-1] in "くつち"]
    return out


def pieces(surface, reading, known, rare):
    """The pieces of `reading` left for the kanji at `rare` once the other
    kanji take one of their `known` readings each.

    >>> pieces("鬼哭", "きこく", {"鬼": ["き"]}, 1)
    {'こく'}
    >>> pieces("哭泣", "こっきゅう", {"泣": ["きゅう"]}, 0)
    {'こっ'}
    >>> pieces("喀血", "かっけつ", {"血": ["けつ"]}, 0)
    {'かっ'}
    >>> pieces("金箔", "きんぱく", {"金": ["きん", "こん"]}, 1)
    {'ぱく'}
    >>> sorted(pieces("発疹", "はっしん", {"発": ["はつ", "ほつ"]}, 1))
    ['しん']
    >>> pieces("茄子", "なす", {"子": ["し", "す"]}, 0)
    {'な'}
    >>> pieces("砂嵐", "すなあらし", {"砂": ["さ", "しゃ"]}, 1)
    set()
    """
    n = len(surface)
    found = set()

    def walk(i, prefix, suffix_parts):
        if i == n:
            suffix = "".join(suffix_parts)
            if reading.startswith(prefix) and reading.endswith(suffix) and len(reading) > len(prefix) + len(suffix):
                found.add(reading[len(prefix):len(reading) - len(suffix)])
            return
        if i == rare:
            walk(i + 1, prefix, suffix_parts)
            return
        for r in known[surface[i]]:
            for form in forms(r, i == 0, i == n - 1):
                if i < rare:
                    if reading.startswith(prefix + form):
                        walk(i + 1, prefix + form, suffix_parts)
                else:
                    walk(i + 1, prefix, suffix_parts + [form])

    walk(0, "", [])
    return found


def on_shaped(reading):
    """Whether `reading` has the shape of an on reading."""
    if len(reading) == 2 and reading[1] == "き":
        return reading[0] in I_E_ROWS
    if len(reading) == 2 and reading[1] == "ち":
        return reading[0] in I_E_ROWS or reading[0] in A_ROW
    return bool(ON_SHAPE.match(reading))


def readings_of_piece(piece, first, last):
    """The on readings a piece may be of, given where its kanji stands.

    >>> sorted(readings_of_piece("こっ", True, False))
    ['こく', 'こつ']
    >>> sorted(readings_of_piece("かっ", True, False))
    ['かく', 'かち', 'かつ']
    >>> sorted(readings_of_piece("ぱく", False, True))
    ['はく']
    >>> sorted(readings_of_piece("じょう", False, True))
    ['しょう', 'じょう']
    >>> sorted(readings_of_piece("じょう", True, True))
    ['じょう']
    >>> sorted(readings_of_piece("ねずみ", False, True)), sorted(readings_of_piece("つき", False, True))
    ([], [])
    """
    bases = [piece]
    if piece.endswith("っ"):
        if last:
            return set()
        bases = [piece[:-1] + end for end in "くつち"]
    out = set()
    for b in bases:
        if b[0] in HALF_VOICED.values():
            # No on reading starts half-voiced: は after ん or っ (発表).
            if not first:
                out.add(PLAIN[b[0]] + b[1:])
            continue
        out.add(b)
        if not first and b[0] in PLAIN:
            out.add(PLAIN[b[0]] + b[1:])
    return {r for r in out if on_shaped(r)}


def evidence(words, known, wanted):
    """For each kanji `wanted` says yes to, the words that give it a piece
    with every other kanji `known`: a list of (word, the set of readings the
    piece may be of, the piece itself)."""
    found = {}
    for surface, reading in words:
        for i, kanji in enumerate(surface):
            if not wanted(kanji) or surface.count(kanji) > 1:
                continue
            if any(c not in known for j, c in enumerate(surface) if j != i):
                continue
            got = pieces(surface, reading, known, i)
            if len(got) != 1:
                continue
            piece = got.pop()
            found.setdefault(kanji, []).append(
                (surface, readings_of_piece(piece, i == 0, i == len(surface) - 1), piece))
    return found


def choose(items, min_words, min_share):
    """The reading most words show, when enough do; None otherwise. A word
    that holds another of the kanji's words (両棲類, 両棲) counts as that
    word: it shows nothing new.

    >>> choose([("降雹", {"ひょう"}, "ひょう")], 2, 2 / 3)
    >>> choose([("茄子", {"な"}, "な"), ("茄子紺", {"な"}, "な")], 2, 2 / 3)
    >>> choose([("窮鼠", {"そ"}, "そ"), ("鼠輩", {"そ"}, "そ"), ("地鼠", set(), "ねずみ")], 2, 2 / 3)
    'そ'
    >>> choose([("窮鼠", {"そ"}, "そ"), ("鼠輩", {"そ"}, "そ"), ("地鼠", set(), "ねずみ"),
    ...         ("鼠算", set(), "ねずみ")], 2, 2 / 3)
    >>> choose([("一臂", {"ひ"}, "ぴ"), ("猿臂", {"ひ"}, "ぴ")], 2, 2 / 3)
    'ひ'
    >>> choose([("喘息", {"ぜん"}, "ぜん"), ("余喘", {"せん", "ぜん"}, "ぜん")], 2, 2 / 3)
    'ぜん'
    """
    surfaces = {w for w, _, _ in items}

    def root(w):
        inside = [o for o in surfaces if o != w and o in w]
        return min(inside, key=lambda o: (len(o), o)) if inside else w

    roots = {w: root(w) for w in surfaces}
    support = {}
    exact = {}
    for w, candidates, piece in items:
        for r in candidates:
            support.setdefault(r, set()).add(roots[w])
            if r == piece:
                exact.setdefault(r, set()).add(roots[w])
    if not support:
        return None
    best = max(support, key=lambda r: (len(support[r]), len(exact.get(r, ())), r))
    count = len(support[best])
    if count < min_words or count < min_share * len(set(roots.values())):
        return None
    return best


def derive(words, on, joyo, min_words=MIN_WORDS, min_share=MIN_SHARE):
    """Rare kanji -> derived reading, round after round."""
    known = {k: list(v) for k, v in on.items()}
    derived = {}
    for _ in range(ROUNDS):
        new = {}
        for kanji, items in evidence(words, known, lambda c: c not in known and c not in joyo).items():
            reading = choose(items, min_words, min_share)
            if reading is not None:
                new[kanji] = reading
        if not new:
            break
        derived.update(new)
        for kanji, reading in new.items():
            known[kanji] = [reading]
    return derived


def evaluate(words, on, main_reading):
    """Takes each Joyo kanji with on readings as unknown in turn, with the
    other Joyo kanji known, and scores what the derivation finds for it:
    from all its words, and from a few of them drawn at random, as a rare
    kanji has only a few."""
    found = evidence(words, on, lambda c: c in on)
    draw = random.Random(2010)
    samples = {}
    for kanji, items in found.items():
        by_word = {}
        for item in items:
            by_word.setdefault(item[0], []).append(item)
        samples[kanji] = {"all": items}
        for k in (1, 2, 3, 4):
            if len(by_word) >= k:
                chosen = draw.sample(sorted(by_word), k)
                samples[kanji][k] = [item for w in chosen for item in by_word[w]]
    for size in ("all", 1, 2, 3, 4):
        print("from %s:" % ("all its words" if size == "all" else "%d word%s" % (size, "s" if size > 1 else "")))
        for min_words in (1, 2, 3):
            for min_share in (0.5, 2 / 3, 0.8):
                tried = got = right = main = 0
                for kanji, by_size in samples.items():
                    if size not in by_size:
                        continue
                    tried += 1
                    reading = choose(by_size[size], min_words, min_share)
                    if reading is None:
                        continue
                    got += 1
                    right += reading in on[kanji]
                    main += reading == main_reading[kanji]
                if got:
                    print("  words >= %d, share >= %.2f: %4d of %4d kanji get a reading; %5.1f%% one of their"
                          " on readings, %5.1f%% the main one"
                          % (min_words, min_share, got, tried, 100.0 * right / got, 100.0 * main / got))


def render(derived):
    lines = [
        "// Generated by tools/gen_rare_on.py from the source of IPADIC (Debian's",
        "// mecab-ipadic, /usr/share/mecab/dic/ipadic/*.csv) and the Joyo on readings",
        "// of tools/data/joyo-2010-readings.tsv. Do not edit by hand. Kanji outside",
        "// the 2010 Joyo list and the on reading the dictionary's Sino-Japanese words",
        "// show for them (痛哭 つうこく, 鬼哭 きこく: 哭 こく), sorted by kanji.",
        "",
        "constexpr Rare_on_entry kRareOnTable[] = {",
    ]
    for kanji in sorted(derived, key=lambda k: k.encode("utf-8")):
        lines.append('    {"%s", "%s"},' % (kanji, derived[kanji]))
    lines.append("};")
    return "\n".join(lines) + "\n"


def main():
    args = sys.argv[1:]
    check = "--check" in args
    evaluating = "--evaluate" in args
    rest = [a for a in args if a not in ("--check", "--evaluate")]
    if len(rest) > 1 or any(a.startswith("-") for a in rest) or (check and evaluating):
        print("usage: gen_rare_on.py [--check | --evaluate] [DICTIONARY_FOLDER]", file=sys.stderr)
        sys.exit(2)
    words = dictionary_words(rest[0] if rest else DICTIONARY)
    on, main_reading = gen_on.on_readings()
    joyo = joyo_kanji()
    if evaluating:
        evaluate(words, on, main_reading)
        return
    derived = derive(words, on, joyo)
    write_or_check(TARGET, render(derived), check, "the dictionary's source", "gen_rare_on.py")
    if not check:
        print("rare_on_table.inc: %d kanji" % len(derived))


if __name__ == "__main__":
    main()
