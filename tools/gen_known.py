#!/usr/bin/env python3
"""Writes src/sub/readings/known_table.inc: the 2,136 kanji of the 2010 Joyo
list, each with the school grade that teaches it: 1 to 6 for the 1,026
kanji of elementary school (as the 2020 curriculum shares them out), 8 for
the other 1,110. The table is sorted by the kanji's UTF-8 bytes, so a
binary search over std::string_view finds a kanji.

Reads Debian's kanjidic package (the EDRDG's KANJIDIC), by default
/usr/share/edict/kanjidic: one line a kanji, EUC-JP, the grade in a field
G1 to G6, G8 for the other Joyo kanji, G9 and G10 for Jinmeiyo kanji
(name kanji, not Joyo, left out). A path given as the only argument may
also be that format in UTF-8, or kanjidic2.xml (<grade> 1 to 10 in the
same sense), plain or gzipped.

The grades as read are then corrected by two explicit lists below,
CURRICULUM_2020 and VARIANTS. The script prints the counts per grade as
read and as written next to the official figures, and exits 1, leaving
the table as it was, if the written counts differ from them.

Needs: apt-get install kanjidic
Run from anywhere: python3 tools/gen_known.py [path/to/kanjidic]
"""
import collections
import gzip
import io
import os
import re
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_SOURCE = "/usr/share/edict/kanjidic"
LICENCE_FILE = "/usr/share/doc/kanjidic/copyright"
TARGET = os.path.join(HERE, "..", "src", "sub", "readings", "known_table.inc")

# Grades kept: 1-6 elementary school, 8 the rest of the Joyo list.
GRADES = (1, 2, 3, 4, 5, 6, 8)

# The official figures: kanji per elementary grade in the 2017 course of
# study (学年別漢字配当表, in force since April 2020; 1,026 in all), and
# the 2,136 kanji of the 2010 Joyo list. Grade 8 is what is left.
OFFICIAL = {1: 80, 2: 160, 3: 200, 4: 202, 5: 193, 6: 191}
OFFICIAL[8] = 2136 - sum(OFFICIAL.values())  # 1,110
OFFICIAL_JOYO = 2136

# The 2020 curriculum grade of every kanji that it added to elementary
# school or moved between grades (1989 curriculum: 200, 185 and 181
# kanji in grades 4, 5 and 6; 1,006 in all). Grades 1 to 3 did not
# change. An older kanjidic still has the 1989 grades for these; the one
# in Debian 12 (2022-08-23) already has these, so nothing changes there.
# Whatever the file says, these grades win.
CURRICULUM_2020 = {}
# Added to grade 4 so that every prefecture's name can be written by the
# end of grade 4 (茨城, 愛媛, 岡山 and 静岡 and 福岡, 新潟, 岐阜, 熊本,
# 香川, 佐賀, 埼玉, 長崎 and 宮崎, 滋賀, 鹿児島, 沖縄, 福井, 栃木,
# 奈良 and 神奈川, 山梨, 大阪); Joyo kanji of grade 8 before.
CURRICULUM_2020.update(dict.fromkeys("茨媛岡潟岐熊香佐埼崎滋鹿縄井沖栃奈梨阪阜", 4))
# Also for prefecture names (佐賀 and 滋賀, 群馬, 徳島, 富山, 茨城),
# brought forward to grade 4: 賀 群 徳 富 from grade 5, 城 from grade 6.
CURRICULUM_2020.update(dict.fromkeys("賀群徳富城", 4))
# To make room in grade 4, moved on from grade 4 to grade 5 ...
CURRICULUM_2020.update(dict.fromkeys("囲紀喜救型航告殺士史象賞貯停堂得毒費粉脈歴", 5))
# ... and from grade 4 to grade 6.
CURRICULUM_2020.update(dict.fromkeys("胃腸", 6))
# Moved on from grade 5 to grade 6.
CURRICULUM_2020.update(dict.fromkeys("恩券承舌銭退敵俵預", 6))
# Net: grade 4 200 + 20 + 5 - 23 = 202; grade 5 185 + 21 - 4 - 9 = 193;
# grade 6 181 + 2 + 9 - 1 = 191.

# Four Joyo kanji whose form in the 2010 list (left) is not the one most
# text uses (right). The built-in reading table (src/sub/gcsv/kanjiyomi.csv)
# has the list's forms; a text usually has the others. kanjidic covers
# JIS X 0208, which has only the everyday forms (𠮟 is not even in the
# BMP), and gives those no grade. Both forms go into the table with the
# same grade, 8 unless the file has a Joyo grade for one of them, and
# count once.
VARIANTS = (("剝", "剥"), ("塡", "填"), ("頰", "頬"), ("𠮟", "叱"))

OLD_GRADE = re.compile(r"^G(\d+)$")
DATE = re.compile(r"\d{4}-\d{2}-\d{2}")


def fail(message):
    sys.exit("gen_known: " + message)


def read_bytes(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    return data


def decode(data):
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("euc_jp")


def read_old_format(text):
    """The one-line-a-kanji format: (date, {kanji: grade or None})."""
    date = ""
    grades = {}
    for line in text.splitlines():
        if line.startswith("#"):
            m = DATE.search(line)
            date = date or (m.group(0) if m else "")
            continue
        # Meanings come last, in braces; the codes come before them.
        fields = line.split("{")[0].split()
        if not fields:
            continue
        kanji = fields[0]
        if len(kanji) != 1 or kanji in grades:
            fail("unexpected line: %r" % line[:60])
        grades[kanji] = None
        for field in fields[1:]:
            m = OLD_GRADE.match(field)
            if m:
                if grades[kanji] is not None:
                    fail("%s has two grades" % kanji)
                grades[kanji] = int(m.group(1))
    return date, grades


def read_kanjidic2(data):
    """kanjidic2.xml: (date, {kanji: grade or None})."""
    date = ""
    grades = {}
    for _, elem in ET.iterparse(io.BytesIO(data)):
        if elem.tag == "date_of_creation":
            date = (elem.text or "").strip()
        elif elem.tag == "character":
            kanji = (elem.findtext("literal") or "").strip()
            grade = (elem.findtext("misc/grade") or "").strip()
            if len(kanji) != 1 or kanji in grades:
                fail("unexpected literal: %r" % kanji)
            grades[kanji] = int(grade) if grade else None
            elem.clear()
    return date, grades


def read_source(path):
    data = read_bytes(path)
    if data.lstrip().startswith(b"<?xml") or b"<kanjidic2" in data[:100000]:
        return read_kanjidic2(data)
    return read_old_format(decode(data))


def licence_name():
    """The licence as the package's copyright file names it."""
    try:
        with open(LICENCE_FILE, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        return "CC BY-SA"
    m = re.search(r"Attribution-ShareAlike\s+Licen[cs]e\s+\(V?(\d+\.\d+)\)", text)
    return "CC BY-SA " + m.group(1) if m else "CC BY-SA"


def counts(table):
    """Kanji per grade and in all, each variant pair counted once."""
    everyday = {b: a for a, b in VARIANTS}
    units = {everyday.get(k, k): g for k, g in table.items()}
    per_grade = collections.Counter(units.values())
    return per_grade, len(units)


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_SOURCE
    if not os.path.exists(source):
        fail("%s not found (apt-get install kanjidic, or give the path)" % source)
    date, grades = read_source(source)
    read = {k: g for k, g in grades.items() if g in GRADES}

    table = dict(read)
    changes = []
    for kanji, grade in CURRICULUM_2020.items():
        if table.get(kanji) != grade:
            changes.append("%s %s->%d" % (kanji, table.get(kanji, "-"), grade))
            table[kanji] = grade
    added = []
    for pair in VARIANTS:
        known = [table[k] for k in pair if k in table]
        if len(set(known)) > 1:
            fail("%s and %s have different grades" % pair)
        grade = known[0] if known else 8
        for kanji in pair:
            if kanji not in table:
                if kanji not in grades:
                    how = "not in the file"
                elif grades[kanji] is None:
                    how = "no grade"
                else:
                    how = "grade %d" % grades[kanji]
                added.append("%s (%s)" % (kanji, how))
            table[kanji] = grade

    read_counts, read_total = counts(read)
    table_counts, table_total = counts(table)
    print("%s (%s)" % (source, date or "no date"))
    print("%-10s %6s %8s %9s" % ("grade", "read", "written", "official"))
    ok = True
    for grade in GRADES:
        name = str(grade) if grade != 8 else "8 (other)"
        print("%-10s %6d %8d %9d" % (name, read_counts[grade], table_counts[grade], OFFICIAL[grade]))
        ok = ok and table_counts[grade] == OFFICIAL[grade]
    print("%-10s %6d %8d %9d" % ("Joyo", read_total, table_total, OFFICIAL_JOYO))
    ok = ok and table_total == OFFICIAL_JOYO
    print("2020 curriculum, grades changed: %s" % (" ".join(changes) or "none"))
    print("variant forms added: %s" % (" ".join(added) or "none"))
    if not ok:
        print("MISMATCH with the official figures: table not written", file=sys.stderr)
        return 1

    entries = sorted(table.items(), key=lambda e: e[0].encode("utf-8"))
    lines = [
        "// Generated by tools/gen_known.py from Debian's kanjidic%s (EDRDG, %s)."
        % (" of " + date if date else "", licence_name()),
        "// Do not edit by hand. The 2010 Joyo kanji with the school grade that",
        "// teaches them: 1-6 elementary school (2020 curriculum), 8 the rest.",
        "// 剝 塡 頰 𠮟 also as 剥 填 頬 叱. Sorted by UTF-8 bytes.",
        "",
        "constexpr Known_entry kKnownTable[] = {",
    ]
    per_line = 8
    for i in range(0, len(entries), per_line):
        row = entries[i:i + per_line]
        lines.append("    " + " ".join('{"%s", %d},' % e for e in row))
    lines.append("};")
    with open(TARGET, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print("known_table.inc: %d entries" % len(entries))
    return 0


if __name__ == "__main__":
    sys.exit(main())
