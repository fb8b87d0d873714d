#!/usr/bin/env python3
"""Turns the Japanese Debian Reference (debian-reference-ja, HTML) into
the benchmark corpus: plain UTF-8 text with tags removed and entities
decoded, and the same text in Shift_JIS (code page 932) for the request
path; characters that code page 932 lacks become "?".

usage: make_corpus.py OUT_DIR [HTML...]
"""
import glob
import html.parser
import os
import sys


class Text(html.parser.HTMLParser):
    SKIP = {"script", "style", "head"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts = []
        self.skipping = 0

    def handle_starttag(self, tag, attrs):
        if tag in self.SKIP:
            self.skipping += 1

    def handle_endtag(self, tag):
        if tag in self.SKIP and self.skipping:
            self.skipping -= 1

    def handle_data(self, data):
        if not self.skipping:
            self.parts.append(data)


def main():
    out_dir = sys.argv[1]
    files = sys.argv[2:] or sorted(glob.glob("/usr/share/debian-reference/*.ja.html"))
    text = []
    for name in files:
        parser = Text()
        with open(name, encoding="utf-8") as f:
            parser.feed(f.read())
        # Keep line structure but drop the blank lines the markup leaves.
        lines = "".join(parser.parts).splitlines()
        text.extend(line.rstrip() for line in lines if line.strip())
    body = "\n".join(text) + "\n"
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "corpus.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write(body)
    with open(os.path.join(out_dir, "corpus.sjis"), "wb") as f:
        f.write(body.encode("cp932", errors="replace"))
    print("corpus: %d bytes UTF-8, %d lines" % (len(body.encode("utf-8")), len(text)))


if __name__ == "__main__":
    main()
