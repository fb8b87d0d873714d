#!/usr/bin/env python3
"""Writes src/sub/gcsv/kanjiyomi.csv, the built-in kanji reading table,
from the two lists in tools/data:

  joyo-2010-readings.tsv  every reading of the 2,136 kanji of the 2010
                          Joyo list, in the list's order
  joyo-1981-dropped.tsv   the readings of the five kanji the 2010 list
                          dropped, with the kanji each stood after

A row holds the kanji's readings in hiragana, kun readings cut at the
okurigana, each once, longest first. The alignment tries them in row
order, so the order is the order of priority.

Readings the list gives only in its notes, as sound variations (羽: わ,
ば, ぱ of は; 雨: さめ of あめ), are left out: they are not readings of
their own, and the alignment's devoicing step already finds a voiced
form such as ば of は. Indented rare readings are kept (上 しょう, 合 かっ,
七 なの, 手 た): the list gives them as readings, and the alignment
needs them for words such as 合戦 (かっ) or 上手 (うわて).

Run from anywhere: python3 tools/gen_kanjiyomi.py
Prints the table's figures next to the expected ones and exits with
status 1 if a known row comes out different.
"""
import collections
import csv
import os
import sys
from generated import check_flag, write_or_check

HERE = os.path.dirname(os.path.abspath(__file__))
READINGS_2010 = os.path.join(HERE, "data", "joyo-2010-readings.tsv")
DROPPED_1981 = os.path.join(HERE, "data", "joyo-1981-dropped.tsv")
TARGET = os.path.join(HERE, "..", "src", "sub", "gcsv", "kanjiyomi.csv")

MAX_READINGS = 8
HEADER = ["kanji"] + ["yomi%d" % i for i in range(1, MAX_READINGS + 1)]

# The TSV writes these four in their common forms; the list (and so the
# table) uses its own.
LIST_FORMS = {"填": "塡", "剥": "剝", "頬": "頰", "叱": "𠮟"}

# Common readings the list does not give. They go after the list's
# readings of the same length.
EXTRA_READINGS = {"哀": ["かな"]}

# Not in either list, but common enough in text to need a row.
LAST_ROWS = [("騙", ["だま", "かた"])]

# Plain, voiced and semi-voiced hiragana and the small っゃゅょ; no other
# small kana, no katakana, no marks.
HIRAGANA = set(chr(c) for c in range(0x3041, 0x3094)) - set("ぁぃぅぇぉゎゐゑ")

# Expected figures of the table.
TARGET_TOTAL = 3938
TARGET_BY_COUNT = {1: 819, 2: 966, 3: 269, 4: 71, 5: 11, 6: 3, 7: 1, 8: 2}
TARGET_BY_LENGTH = {1: 896, 2: 2407, 3: 589, 4: 42, 5: 4}

# Rows that must come out exactly so: file lines known in advance, and
# rows the alignment's behaviour is known by.
KNOWN_LINES = {
    2: "亜,あ,,,,,,,",
    7: "悪,わる,あく,お,,,,,",
    132: "下,くだ,もと,しも,した,お,さ,げ,か",
    653: "合,かっ,がっ,ごう,あ,,,,",
    830: "七,なの,なな,しち,,,,,",
    971: "承,うけたまわ,しょう,,,,,,",
    1011: "上,しょう,じょう,のぼ,かみ,うわ,うえ,あ,",
    1957: "匁,もんめ,,,,,,,",
    2143: "騙,だま,かた,,,,,,",
}
KNOWN_ROWS = {
    "日": "じつ,にち,か,ひ", "帰": "かえ,き", "食": "しょく,じき,た,く",
    "話": "はなし,はな,わ", "合": "かっ,がっ,ごう,あ", "先": "さき,せん",
    "目": "ぼく,もく,ま,め", "代": "しろ,たい,だい,よ,か",
    "声": "しょう,こわ,こえ,せい", "杯": "さかずき,はい", "聞": "もん,ぶん,き",
    "手": "しゅ,た,て", "砕": "くだ,さい",
    "生": "しょう,なま,せい,き,は,お,う,い",
}


def to_reading(text):
    """List reading -> table reading: katakana (on) to hiragana, kun cut
    at the okurigana dot."""
    stem = text.split(".", 1)[0]
    hira = "".join(chr(ord(c) - 0x60) if "ァ" <= c <= "ヶ" else c for c in stem)
    bad = [c for c in hira if c not in HIRAGANA]
    if not hira or bad:
        sys.exit("gen_kanjiyomi: unusable reading %r" % text)
    return hira


def read_tsv(path):
    with open(path, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
    return [dict(zip(rows[0], r)) for r in rows[1:] if r]


def order(readings, extra=()):
    """Readings of one entry, in list order -> row order. A stem given
    more than once counts at its first place. Longest first; of equal
    length the later in the entry first, readings outside the list after
    the list's."""
    place = {}
    for i, r in enumerate(readings):
        place.setdefault(r, i)
    for r in extra:
        place.setdefault(r, -1)
    return sorted(place, key=lambda r: (-len(r), -place[r]))


def build():
    rows = read_tsv(READINGS_2010)
    # Eight kun readings come twice, once with the okurigana the list
    # gives and once with the kanji covering more (受: う.ける and
    # うけ.る, as in 受付). The list gives the word once; its okurigana is
    # the longer one, so the wider stem is dropped.
    shortest = {}
    for row in rows:
        word = (row["Kanji"], row["Reading"].replace(".", ""))
        stem = row["Reading"].split(".", 1)[0]
        shortest[word] = min(shortest.get(word, stem), stem, key=len)

    entries = collections.OrderedDict()
    for row in rows:
        kanji = LIST_FORMS.get(row["Kanji"], row["Kanji"])
        entries.setdefault(kanji, [])
        if row["Variation of"]:
            continue
        word = (row["Kanji"], row["Reading"].replace(".", ""))
        if row["Reading"].split(".", 1)[0] != shortest[word]:
            continue
        entries[kanji].append(to_reading(row["Reading"]))

    dropped = collections.OrderedDict()
    after = {}
    for row in read_tsv(DROPPED_1981):
        dropped.setdefault(row["Kanji"], []).append(to_reading(row["Reading"]))
        after[row["Placed after"]] = row["Kanji"]

    table = []
    for kanji, readings in entries.items():
        table.append((kanji, order(readings, EXTRA_READINGS.get(kanji, ()))))
        if kanji in after:
            table.append((after[kanji], order(dropped[after[kanji]])))
    table += LAST_ROWS

    if len({k for k, _ in table}) != len(table):
        sys.exit("gen_kanjiyomi: a kanji has two rows")
    for kanji, readings in table:
        if len(readings) > MAX_READINGS:
            sys.exit("gen_kanjiyomi: %s has %d readings" % (kanji, len(readings)))
    return table


def lines(table):
    out = [",".join(HEADER)]
    for kanji, readings in table:
        out.append(",".join([kanji] + readings + [""] * (MAX_READINGS - len(readings))))
    return out


def report(table, out):
    counts = collections.Counter(len(r) for _, r in table)
    lengths = collections.Counter(len(y) for _, r in table for y in r)
    print("rows %d (expected 2142)" % len(table))
    print("readings %d (expected %d)" % (sum(lengths.values()), TARGET_TOTAL))
    print("readings in row: rows (expected)")
    for n in sorted(set(counts) | set(TARGET_BY_COUNT)):
        print("  %d: %d (%d)" % (n, counts[n], TARGET_BY_COUNT.get(n, 0)))
    print("reading length: readings (expected)")
    for n in sorted(set(lengths) | set(TARGET_BY_LENGTH)):
        print("  %d: %d (%d)" % (n, lengths[n], TARGET_BY_LENGTH.get(n, 0)))

    wrong = []
    for number, want in KNOWN_LINES.items():
        got = out[number - 1] if number <= len(out) else "(none)"
        if got != want:
            wrong.append("line %d: %s, expected %s" % (number, got, want))
    rows = {k: ",".join(r) for k, r in table}
    for kanji, want in KNOWN_ROWS.items():
        if rows.get(kanji) != want:
            wrong.append("%s: %s, expected %s" % (kanji, rows.get(kanji), want))
    for w in wrong:
        print("MISMATCH " + w)
    return not wrong


def main():
    table = build()
    out = lines(table)
    os.makedirs(os.path.dirname(TARGET), exist_ok=True)
    # UTF-8 without BOM, LF only, nothing after the last row.
    write_or_check(TARGET, "\n".join(out), check_flag("gen_kanjiyomi.py"), "tools/data/joyo-2010-readings.tsv", "gen_kanjiyomi.py")
    return 0 if report(table, out) else 1


if __name__ == "__main__":
    sys.exit(main())
