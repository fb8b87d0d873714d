#!/usr/bin/env python3
"""Texts that make a reading rule look far ahead or back: one pattern
repeated on a single line, with no mark that ends a sentence or clause.

    bench/hostile.py NAME BYTES        the text on standard output
    bench/hostile.py --list            the names, one a line

Each pattern holds a word whose reading a rule decides by the rest of its
clause or sentence (方, 何時, 一足, 皆), a run the analyser cuts finely, or
the notation of given readings."""
import sys

PATTERNS = {
    # 方 and the rest of its clause: honour, who, a person
    "honour": "あの方が",
    "their-things": "その方のお",
    "honour-before": "ご希望の方",
    # 何時 before まで and the words of the hours in its sentence
    "hour": "何時まで",
    # 一足 and footwear in its sentence
    "shoes": "その一足",
    # a run of kanji after a kanji numeral, which MeCab scans to its end
    # from every numeral
    "numeral-run": "一足",
    # 皆 and the ending of its sentence, quotes opened and never closed
    "ending": "皆が",
    "quotes": "「皆が",
    # counts and numbers
    "counts": "一行を",
    "numbers": "三日間、",
    # the iteration mark, kanji runs the dictionary does not know
    "repeat": "人々",
    "kanji": "鬱躁",
    # given readings in the notation (--from aozora, --format aozora)
    "notation": "］《あ》",
    "bars": "｜漢《かん》",
}


def text(name, size):
    pattern = PATTERNS[name]
    once = len(pattern.encode("utf-8"))
    return pattern * max(1, size // once) + "\n"


def main():
    if sys.argv[1:] == ["--list"]:
        print("\n".join(PATTERNS))
        return
    name, size = sys.argv[1], int(sys.argv[2])
    sys.stdout.write(text(name, size))


if __name__ == "__main__":
    main()
