#!/usr/bin/env python3
"""Writes src/sub/readings/variants_table.inc: for kanji written in a form
that the dictionary or the kanji table lacks (髙, 𠮟, 鷗, 﨑, 塚 U+FA10, ⽇
U+2F47), the form of the same kanji that it holds (高, 叱, 鴎, 崎, 塚, 日).

Two lists come out, each sorted by the form written:

  kAnalysedForms  characters no word of the dictionary (IPADIC) holds,
                  with a form that some word of it holds: the analyser
                  reads the text through them.
  kTableForms     characters that have no row in the kanji table
                  (src/sub/gcsv/kanjiyomi.csv), with a form that has one:
                  the per-kanji alignment takes that row's readings.

Which characters are one kanji, strongest first:
  1. tools/data/variants.tsv, pairs reviewed by hand where Unihan has none
     or only the Chinese simplified form (鷗 鴎, 德 徳, 邊 辺);
  2. UnicodeData.txt's decomposition of a character into one other: the
     CJK compatibility ideographs (U+F900.., U+2F800..) and the radicals
     (U+2E80.., U+2F00..), which are a kanji in another code point; when
     the dictionary lacks that kanji too, its own pairs below are taken;
  3. Unihan's kZVariant: the same kanji, drawn differently (𠮟 叱);
  4. Unihan's kSemanticVariant: the same meaning, interchangeable (髙 高).
     Only for characters that neither the dictionary nor the table holds:
     a character the dictionary knows keeps the dictionary's words. A
     pair that every source calls borrowed (":B") is left out.
A pair counts both ways (the table holds 𠮟 and 剝, the dictionary 叱 and
剥). Where a character has several forms of the strongest kind, those a
source marks the same kanji (":Z", ":T") are preferred, then those in the
kanji table; when still more than one is left, the character has none (个
is 個 or 箇). The first of the kinds that gives a form decides.

Sources: Debian's unicode-data (/usr/share/unicode: UnicodeData.txt, and
Unihan_Variants.txt as it is, compressed with bzip2, or in Unihan.zip),
the dictionary's source as Debian's mecab-ipadic installs it
(/usr/share/mecab/dic/ipadic/*.csv, EUC-JP), tools/data/Scripts-15.0.0.txt
for the Han script (the kanji of script.cpp) and tools/data/variants.tsv.
scripts/setup installs the packages; the build uses the committed table.

Run from anywhere: python3 tools/gen_variants.py
With --check, writes nothing and exits with status 1 when the committed
file is not what the sources make.
Exits with status 1, writing nothing, when a source is missing or a row of
variants.tsv does not make sense.
"""
import bz2
import collections
import glob
import io
import os
import re
import sys
import zipfile

from generated import check_flag, write_or_check

HERE = os.path.dirname(os.path.abspath(__file__))
REVIEWED = os.path.join(HERE, "data", "variants.tsv")
SCRIPTS = os.path.join(HERE, "data", "Scripts-15.0.0.txt")
KANJI_TABLE = os.path.join(HERE, "..", "src", "sub", "gcsv", "kanjiyomi.csv")
TARGET = os.path.join(HERE, "..", "src", "sub", "readings", "variants_table.inc")
UNICODE = "/usr/share/unicode"
DICTIONARY = "/usr/share/mecab/dic/ipadic"

KINDS = ("reviewed", "decomposed", "z", "semantic")


class SourceError(Exception):
    pass


def han_script():
    """The code point ranges of the Han script."""
    line_re = re.compile(r"^([0-9A-F]{4,6})(?:\.\.([0-9A-F]{4,6}))?\s*;\s*Han\b")
    ranges = []
    with open(SCRIPTS, encoding="utf-8") as f:
        for line in f:
            m = line_re.match(line)
            if m:
                ranges.append((int(m.group(1), 16), int(m.group(2) or m.group(1), 16)))
    return ranges


def is_han(c, ranges):
    cp = ord(c)
    return any(first <= cp <= last for first, last in ranges)


def unihan_variants():
    """The lines of Unihan_Variants.txt, from whichever copy Debian put there."""
    plain = os.path.join(UNICODE, "Unihan_Variants.txt")
    if os.path.exists(plain):
        with open(plain, encoding="utf-8") as f:
            return f.read().splitlines()
    if os.path.exists(plain + ".bz2"):
        with bz2.open(plain + ".bz2", "rt", encoding="utf-8") as f:
            return f.read().splitlines()
    for archive in sorted(glob.glob(os.path.join(UNICODE, "Unihan*.zip"))):
        with zipfile.ZipFile(archive) as z:
            if "Unihan_Variants.txt" in z.namelist():
                return io.TextIOWrapper(z.open("Unihan_Variants.txt"), encoding="utf-8").read().splitlines()
    raise SourceError("no Unihan_Variants.txt in %s (Debian's unicode-data: scripts/setup installs it)" % UNICODE)


def char_of(field):
    """U+9AD8 -> 高."""
    if not re.fullmatch(r"U\+[0-9A-F]{4,6}", field):
        raise SourceError("not a code point: %r" % field)
    return chr(int(field[2:], 16))


def read_unihan():
    """{kind: {char: [(form, same)]}} for kZVariant and kSemanticVariant;
    `same` when a source marks the two the same kanji (:T or :Z), None for
    a pair that every source calls borrowed (:B), which is left out."""
    relations = {"z": collections.defaultdict(list), "semantic": collections.defaultdict(list)}
    fields = {"kZVariant": "z", "kSemanticVariant": "semantic"}
    for line in unihan_variants():
        if not line or line.startswith("#"):
            continue
        code, field, value = line.split("\t")
        if field not in fields:
            continue
        c = char_of(code)
        for item in value.split():
            form, _, sources = item.partition("<")
            marks = [s.partition(":")[2] for s in sources.split(",")] if sources else []
            if marks and all(m == "B" for m in marks):
                continue
            relations[fields[field]][c].append((char_of(form), any("T" in m or "Z" in m for m in marks)))
    return relations


def read_decompositions(han):
    """{char: char} for the Han characters that UnicodeData.txt decomposes
    into one other Han character, canonically or as a compatibility
    decomposition."""
    out = {}
    with open(os.path.join(UNICODE, "UnicodeData.txt"), encoding="utf-8") as f:
        for line in f:
            fields = line.split(";")
            parts = fields[5].split()
            if parts and parts[0].startswith("<"):
                parts = parts[1:]
            if len(parts) != 1:
                continue
            c, form = chr(int(fields[0], 16)), chr(int(parts[0], 16))
            if is_han(c, han) and is_han(form, han):
                out[c] = form
    if not out:
        raise SourceError("no decompositions in %s/UnicodeData.txt" % UNICODE)
    return out


def read_reviewed(han):
    pairs = {}
    with open(REVIEWED, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            where = "%s:%d" % (REVIEWED, number)
            if len(fields) != 3 or not fields[2].strip():
                raise SourceError("%s: a row is the form written, the form held and a note" % where)
            variant, form = fields[0], fields[1]
            if len(variant) != 1 or len(form) != 1 or variant == form:
                raise SourceError("%s: two different characters, not %r and %r" % (where, variant, form))
            if not is_han(variant, han) or not is_han(form, han):
                raise SourceError("%s: %s and %s are not both kanji" % (where, variant, form))
            if variant in pairs:
                raise SourceError("%s: %s is listed twice" % (where, variant))
            pairs[variant] = form
    return pairs


def dictionary_characters():
    """Every character of the dictionary's words."""
    files = sorted(glob.glob(os.path.join(DICTIONARY, "*.csv")))
    if not files:
        raise SourceError("no dictionary source in %s (Debian's mecab-ipadic: scripts/setup installs it)" % DICTIONARY)
    held = set()
    for path in files:
        with open(path, encoding="euc-jp") as f:
            for line in f:
                held.update(line.split(",", 1)[0])
    return held


def table_characters():
    with open(KANJI_TABLE, encoding="utf-8") as f:
        next(f)
        return {line.split(",", 1)[0] for line in f if line.strip()}


def related(reviewed, decomposed, unihan):
    """{kind: {char: [(form, same)]}}, each pair both ways."""
    relations = {kind: collections.defaultdict(list) for kind in KINDS}

    def add(kind, a, b, same):
        if a != b:
            relations[kind][a].append((b, same))
            relations[kind][b].append((a, same))

    for a, b in reviewed.items():
        add("reviewed", a, b, True)
    for a, b in decomposed.items():
        add("decomposed", a, b, True)
    for kind in ("z", "semantic"):
        for a, forms in unihan[kind].items():
            for b, same in forms:
                add(kind, a, b, same)
    return relations


def choose(candidates, table):
    """The one form among (form, same) pairs, or None."""
    forms = sorted({form for form, _ in candidates})
    for narrower in ({f for f, same in candidates if same}, set(table)):
        if len(forms) > 1 and len(set(forms) & narrower) >= 1:
            forms = sorted(set(forms) & narrower)
    return forms[0] if len(forms) == 1 else None


def form_in(c, relations, decomposed, held, table, semantic, depth=0):
    """(form, kind) of `c` that `held` holds, or None: the first kind that
    gives one decides; a decomposed character whose kanji is not held
    takes that kanji's own form."""
    for kind in KINDS:
        if kind == "semantic" and not semantic:
            continue
        pairs = relations[kind].get(c, [])
        candidates = [(form, same) for form, same in pairs if form in held]
        if candidates:
            form = choose(candidates, table)
            return (form, kind) if form else None
        if kind == "decomposed" and c in decomposed and depth == 0:
            found = form_in(decomposed[c], relations, decomposed, held, table, semantic, 1)
            if found:
                return found[0], "decomposed"
    return None


def forms_for(relations, decomposed, held, others, table, han):
    """{char: (form, kind)} for the Han characters `held` lacks. Semantic
    variants only for characters that `others` lacks too."""
    out = {}
    chars = set()
    for kind in KINDS:
        chars.update(relations[kind])
    for c in sorted(chars):
        if c in held or not is_han(c, han):
            continue
        found = form_in(c, relations, decomposed, held, table, c not in others)
        if found:
            out[c] = found
    return out


def render(analysed, table_forms):
    def rows(forms):
        out = []
        for c in sorted(forms, key=ord):
            form, kind = forms[c]
            out.append("    {0x%04X, 0x%04X},  // %s %s %s" % (ord(c), ord(form), c, form, kind))
        return out

    lines = [
        "// Generated by tools/gen_variants.py from Unihan, UnicodeData.txt, the dictionary's",
        "// source, the kanji table and tools/data/variants.tsv. Do not edit by hand.",
        "// Each entry: a kanji as written, and the form of it that is held; the comment",
        "// says which source relates them. Sorted by the kanji as written.",
        "",
        "// Kanji that no word of the dictionary holds, and the form its words hold.",
        "constexpr Kanji_form kAnalysedForms[] = {",
    ]
    lines += rows(analysed)
    lines += ["};", "", "// Kanji without a row in the kanji table, and the form that has one.",
              "constexpr Kanji_form kTableForms[] = {"]
    lines += rows(table_forms)
    lines.append("};")
    return "\n".join(lines) + "\n"


def main():
    check = check_flag("gen_variants.py")
    try:
        han = han_script()
        reviewed = read_reviewed(han)
        decomposed = read_decompositions(han)
        relations = related(reviewed, decomposed, read_unihan())
        dictionary = dictionary_characters()
        table = table_characters()
        for variant, form in reviewed.items():
            if form not in dictionary and form not in table:
                raise SourceError("%s: neither the dictionary nor the kanji table holds %s" % (REVIEWED, form))
        analysed = forms_for(relations, decomposed, dictionary, table, table, han)
        table_forms = forms_for(relations, decomposed, table, dictionary, table, han)
    except (SourceError, OSError) as e:
        print("gen_variants.py: %s" % e, file=sys.stderr)
        sys.exit(1)
    write_or_check(TARGET, render(analysed, table_forms), check, "its sources", "gen_variants.py")
    if not check:
        counts = collections.Counter(kind for _, kind in analysed.values())
        print("variants_table.inc: %d kanji read through another form (%s), %d with another form's table row"
              % (len(analysed), ", ".join("%s %d" % (k, counts[k]) for k in KINDS), len(table_forms)))


if __name__ == "__main__":
    main()
