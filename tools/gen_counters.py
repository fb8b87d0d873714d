#!/usr/bin/env python3
"""Writes src/sub/readings/counter_table.inc, the readings of numbers followed
by counters, from the hand-written rules in tools/data/counters.tsv (the
file's own comments describe its rows).

Each counter comes out with its reading after every last element of a
number (the digits 1 to 9, 何, 十, 百, 千, 万, 億), worked out here from its
class and its digit readings, so that counters.cpp only looks things up.
The whole words follow in file order.

Run from anywhere: python3 tools/gen_counters.py
Exits with status 1, writing nothing, when a row does not make sense.
"""
import os
import sys
import unicodedata
from generated import check_flag, write_or_check

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "data", "counters.tsv")
TARGET = os.path.join(HERE, "..", "src", "sub", "readings", "counter_table.inc")

# The last elements of a number, in the order of the table's columns.
DIGITS = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "何"]
UNITS = ["十", "百", "千", "万", "億"]
ELEMENTS = DIGITS + UNITS

# How each digit is read when nothing changes it.
DIGIT_READINGS = {"1": "いち", "2": "に", "3": "さん", "4": "よん", "5": "ご", "6": "ろく",
                  "7": "なな", "8": "はち", "9": "きゅう", "何": "なん"}
# Units whose last kana can turn into っ (じゅう じゅっ, ひゃく ひゃっ).
GEMINATING_UNITS = {"十", "百"}

VOICED = dict(zip("かきくけこさしすせそたちつてとはひふへほ", "がぎぐげござじずぜぞだぢづでどばびぶべぼ"))
HALF_VOICED = dict(zip("はひふへほ", "ぱぴぷぺぽ"))
STARTS = {"-", "voiced", "half-voiced", "?"}
WRITINGS = {"any": "any", "kanji": "kanji", "digits": "digits"}
CONTEXTS = {"any": "any", "after-month": "after", "elsewhere": "elsewhere"}


class RowError(Exception):
    pass


def is_hiragana(text):
    return bool(text) and all("\u3041" <= c <= "\u3096" or c == "ー" for c in text)


def start_counter(reading, start):
    """The counter's reading after an element of the given start kind;
    empty for "?"."""
    if start == "-":
        return reading
    if start == "?":
        return ""
    table = VOICED if start == "voiced" else HALF_VOICED
    if reading[0] not in table:
        raise RowError("%s cannot be %s" % (reading, start))
    return table[reading[0]] + reading[1:]


def read_rows():
    with open(SOURCE, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            yield number, line.split("\t")


def parse(rows):
    classes = {}   # name -> {element: (number end, counter start)}
    counters = []  # (surface, reading, class, digits, low, high)
    words = []     # (number, counter, writing, context, whole, number part, counter part)
    for line, fields in rows:
        try:
            kind = fields[0]
            if kind == "class":
                if len(fields) != 5:
                    raise RowError("a class row has 5 fields")
                _, name, elements, end, start = fields
                if end not in ("っ", "-") or start not in STARTS:
                    raise RowError("bad number end or counter start")
                cls = classes.setdefault(name, {})
                for element in ([] if elements == "-" else elements.split(" ")):
                    if element not in ELEMENTS:
                        raise RowError("unknown element %s" % element)
                    if element in cls:
                        raise RowError("element %s twice in class %s" % (element, name))
                    if end == "っ" and element not in GEMINATING_UNITS and \
                            DIGIT_READINGS.get(element, "")[-1:] not in ("ち", "く"):
                        raise RowError("%s cannot end in っ" % element)
                    cls[element] = (end, start)
            elif kind == "counter":
                if len(fields) != 6:
                    raise RowError("a counter row has 6 fields")
                _, surface, reading, name, digit_field, range_field = fields
                if not is_hiragana(reading):
                    raise RowError("reading %s is not hiragana" % reading)
                if name not in classes:
                    raise RowError("unknown class %s" % name)
                if any(c[0] == surface for c in counters):
                    raise RowError("counter %s twice" % surface)
                digits = {}
                for item in ([] if digit_field == "-" else digit_field.split(" ")):
                    digit, _, form = item.partition("=")
                    if digit not in ("4", "7", "9") or not form:
                        raise RowError("bad digit reading %s" % item)
                    number_part, _, counter_part = form.partition("|")
                    if not is_hiragana(number_part) or (counter_part and not is_hiragana(counter_part)):
                        raise RowError("bad digit reading %s" % item)
                    digits[digit] = (number_part, counter_part)
                low = high = 0
                if range_field != "-":
                    first, _, last = range_field.partition("-")
                    low, high = int(first), int(last)
                    if not 0 <= low <= high:
                        raise RowError("bad range %s" % range_field)
                counters.append((surface, reading, name, digits, low, high))
            elif kind == "word":
                if len(fields) != 6:
                    raise RowError("a word row has 6 fields")
                _, number, counter, writing, context, reading = fields
                if not number.isdigit() or not number.isascii():
                    raise RowError("bad number %s" % number)
                if writing not in WRITINGS or context not in CONTEXTS:
                    raise RowError("bad writing or context")
                if reading == "?":
                    whole, number_part, counter_part = "", "", ""
                else:
                    number_part, bar, counter_part = reading.partition("|")
                    whole = number_part + counter_part
                    if not bar:
                        number_part = ""
                    if not is_hiragana(whole) or (bar and (not number_part or not counter_part)):
                        raise RowError("bad reading %s" % reading)
                words.append((int(number), counter, WRITINGS[writing], CONTEXTS[context], whole,
                              number_part, counter_part))
            else:
                raise RowError("unknown kind of row %s" % kind)
        except (RowError, ValueError) as e:
            raise RowError("%s:%d: %s" % (SOURCE, line, e))
    for word in words:
        if not any(c[0] == word[1] for c in counters):
            raise RowError("%s: word for unknown counter %s" % (SOURCE, word[1]))
    return classes, counters, words


def finals(counter, classes):
    """The (number, counter) pair of every element for one counter: for a
    digit the digit's own reading, for a unit "っ" or nothing."""
    surface, reading, name, digits, _, _ = counter
    cls = classes[name]
    out = []
    for element in ELEMENTS:
        end, start = cls.get(element, ("-", "-"))
        if element in DIGIT_READINGS:
            number_part = DIGIT_READINGS[element]
            counter_part = start_counter(reading, start)
            if element in digits:
                number_part, own_counter = digits[element]
                if own_counter:
                    counter_part = own_counter
            if end == "っ":
                number_part = number_part[:-1] + "っ"
        else:
            number_part = "っ" if end == "っ" else ""
            counter_part = start_counter(reading, start)
        out.append((number_part, counter_part))
    return out


def width(text):
    """Columns that text takes in an editor: two for a wide character."""
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)


def c_string(text):
    return '"%s"' % text


def main():
    try:
        classes, counters, words = parse(read_rows())
        rows = [(c, finals(c, classes)) for c in counters]
    except RowError as e:
        print(e, file=sys.stderr)
        sys.exit(1)

    out = ["// Generated by tools/gen_counters.py from tools/data/counters.tsv. Do not edit by hand.",
           "// Each counter: its surface, the range of numbers it takes (0, 0: any), and its",
           "// reading after each last element of the number, in the order " + " ".join(ELEMENTS) + ".",
           "// For a digit the pair is the digit's reading and the counter's; for a unit the first",
           "// is \"っ\" when the unit's last kana turns into っ. An empty counter reading: none.",
           "",
           "constexpr Counter_rule kCounterRules[] = {"]
    for (surface, reading, name, _, low, high), pairs in rows:
        out.append("    // %s %s, %s" % (surface, reading, name))
        out.append("    {%s, %d, %d, {" % (c_string(surface), low, high))
        # One line for 1 to 5, one for 6 to 何, one for the units; longer
        # lines wrap.
        for first, last in ((0, 5), (5, 10), (10, len(ELEMENTS))):
            line = "        "
            for number_part, counter_part in pairs[first:last]:
                item = "{%s, %s}, " % (c_string(number_part), c_string(counter_part))
                if width(line) + width(item.rstrip()) > 120:
                    out.append(line.rstrip())
                    line = "        "
                line += item
            out.append(line.rstrip())
        out.append("    }},")
    out.append("};")
    out.append("")
    out.append("// Whole words, in order of priority: number, counter, writing, context, whole reading,")
    out.append("// number part, counter part. An empty whole reading: more than one reading.")
    out.append("constexpr Counter_word kCounterWords[] = {")
    for number, counter, writing, context, whole, number_part, counter_part in words:
        out.append("    {%d, %s, Counter_writing::%s, Counter_context::%s, %s, %s, %s}," %
                   (number, c_string(counter), writing, context, c_string(whole), c_string(number_part),
                    c_string(counter_part)))
    out.append("};")
    out.append("")
    write_or_check(TARGET, "\n".join(out), check_flag("gen_counters.py"), "tools/data/counters.tsv", "gen_counters.py")
    print("%d counters, %d words" % (len(counters), len(words)))


if __name__ == "__main__":
    main()
