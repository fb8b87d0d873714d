#!/usr/bin/env python3
"""EPUB books for the tests and the benchmark, from texts written here or
given.

  tools/make_epub.py fixtures
      writes tests/data/documents/epub2.epub and epub3.epub: chapters with
      the publisher's ruby and emphasis, a picture, the table of contents
      (toc.ncx; nav.xhtml in EPUB 3) and one chapter set vertically
      (writing-mode: vertical-rl).
  tools/make_epub.py novel TEXT OUT [--chapter-bytes N] [--picture-bytes N]
      writes OUT, an EPUB 3 book of the UTF-8 text TEXT cut into chapters
      of about N bytes (default 64 KiB) at line ends, a line a paragraph,
      with the publisher's ruby on a word of every 20th line, every 50th
      line emphasised, and a picture of about --picture-bytes (default: a
      small one) in each chapter.

The books are the same bytes on every run of the same Python: the times
in the archive are fixed.
"""

import argparse
import html
import os
import re
import struct
import sys
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "tests", "data", "documents")
DATE = (2024, 4, 1, 12, 0, 0)

# --- Texts of the fixtures ---------------------------------------------------
# Each chapter: its title, then paragraphs in a small markup of their own:
# {漢字|かんじ} is the publisher's ruby, *text* emphasis.
CHAPTERS = [
    ("第一章　春の駅", [
        "朝の{駅|えき}は、まだ人が少なかった。",
        "私は切符を買って、*三番線*のホームへ向かった。",
        "桜の花びらが風に舞い、線路の上に静かに落ちていく。",
        "電車が来るまでの十分間、古い時刻表を眺めていた。",
    ]),
    ("第二章　図書館にて", [
        "図書館の二階には、{誰|だれ}も読まない辞書が並んでいる。",
        "彼女はその一冊を開き、*難しい漢字*の読み方を調べた。",
        "窓の外では、子供たちが公園で遊んでいた。",
    ]),
    ("第三章　縦書きの手紙", [
        "拝啓　{山田|やまだ}様",
        "お元気でいらっしゃいますか。こちらは毎日雨が続いております。",
        "*来月*には東京へ参りますので、ぜひお会いしたく存じます。",
        "敬具",
    ]),
]
VERTICAL = 2  # the chapter set vertically

STYLE = """body { margin: 1em; font-family: serif; }
.emphasis { font-weight: bold; }
.vertical { writing-mode: vertical-rl; -epub-writing-mode: vertical-rl; }
img { max-width: 100%; }
"""


def png(width, height, seed=0, noise_bytes=0):
    """A grey gradient picture; noise_bytes of random rows make it that much
    larger (the compressor cannot shrink them)."""
    rows = b""
    for y in range(height):
        rows += b"\0" + bytes(((x * 7 + y * 5 + seed) % 256) for x in range(width))
    chunks = [
        (b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)),
        (b"IDAT", zlib.compress(rows, 9)),
    ]
    if noise_bytes:
        # An ancillary chunk that readers skip: private, safe to copy.
        chunks.insert(1, (b"prVt", os.urandom(noise_bytes)))
    out = b"\x89PNG\r\n\x1a\n"
    for kind, data in chunks:
        out += struct.pack(">I", len(data)) + kind + data
        out += struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return out


def paragraph_markup(text, epub3):
    """The small markup of CHAPTERS as XHTML."""
    out = ""
    for part in re.split(r"(\{[^}]*\}|\*[^*]*\*)", text):
        if part.startswith("{"):
            base, reading = part[1:-1].split("|")
            if epub3:
                out += "<ruby>%s<rt>%s</rt></ruby>" % (base, reading)
            else:
                out += "<ruby><rb>%s</rb><rp>(</rp><rt>%s</rt><rp>)</rp></ruby>" % (base, reading)
        elif part.startswith("*"):
            out += '<span class="emphasis">%s</span>' % html.escape(part[1:-1])
        else:
            out += html.escape(part)
    return out


def xhtml(title, body, epub3, vertical=False):
    head = '<?xml version="1.0" encoding="UTF-8"?>\n'
    if epub3:
        head += ('<!DOCTYPE html>\n<html xmlns="http://www.w3.org/1999/xhtml" '
                 'xmlns:epub="http://www.idpf.org/2007/ops" xml:lang="ja" lang="ja">\n')
    else:
        head += ('<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.1//EN" '
                 '"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd">\n'
                 '<html xmlns="http://www.w3.org/1999/xhtml" xml:lang="ja">\n')
    cls = ' class="vertical"' if vertical else ""
    return (head + "<head>\n<title>%s</title>\n"
            '<link rel="stylesheet" type="text/css" href="../style.css"/>\n</head>\n'
            "<body%s>\n%s</body>\n</html>\n" % (html.escape(title), cls, body))


def chapter_body(title, paragraphs, epub3, picture):
    body = "<h1>%s</h1>\n" % html.escape(title)
    for p in paragraphs:
        body += "<p>%s</p>\n" % paragraph_markup(p, epub3)
    if picture:
        body += '<p><img src="../%s" alt="挿絵"/></p>\n' % picture
    return body


def ncx(uid, title, chapters):
    points = ""
    for i, (t, _) in enumerate(chapters, 1):
        points += ('<navPoint id="p%d" playOrder="%d"><navLabel><text>%s</text></navLabel>'
                   '<content src="Text/ch%d.xhtml"/></navPoint>\n' % (i, i, html.escape(t), i))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<ncx xmlns="http://www.daisy.org/z3986/2005/ncx/" version="2005-1">\n'
            '<head><meta name="dtb:uid" content="%s"/><meta name="dtb:depth" content="1"/>'
            '<meta name="dtb:totalPageCount" content="0"/><meta name="dtb:maxPageNumber" content="0"/></head>\n'
            "<docTitle><text>%s</text></docTitle>\n<navMap>\n%s</navMap>\n</ncx>\n"
            % (uid, html.escape(title), points))


def nav(chapters):
    items = "".join('<li><a href="Text/ch%d.xhtml">%s</a></li>\n' % (i, html.escape(t))
                    for i, (t, _) in enumerate(chapters, 1))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE html>\n'
            '<html xmlns="http://www.w3.org/1999/xhtml" xmlns:epub="http://www.idpf.org/2007/ops" '
            'xml:lang="ja" lang="ja">\n<head><title>目次</title></head>\n<body>\n'
            '<nav epub:type="toc" id="toc"><h1>目次</h1>\n<ol>\n%s</ol></nav>\n</body>\n</html>\n' % items)


def package(uid, title, chapters, pictures, epub3):
    items = ['<item id="ncx" href="toc.ncx" media-type="application/x-dtbncx+xml"/>',
             '<item id="css" href="style.css" media-type="text/css"/>']
    if epub3:
        items.append('<item id="nav" href="nav.xhtml" media-type="application/xhtml+xml" properties="nav"/>')
    for i in range(1, len(chapters) + 1):
        items.append('<item id="ch%d" href="Text/ch%d.xhtml" media-type="application/xhtml+xml"/>' % (i, i))
    for name in pictures:
        items.append('<item id="%s" href="%s" media-type="image/png"/>' % (name.replace("/", "-").replace(".", "-"),
                                                                          name))
    refs = "".join('<itemref idref="ch%d"/>' % i for i in range(1, len(chapters) + 1))
    if epub3:
        meta = ('<dc:identifier id="uid">%s</dc:identifier>\n<dc:title>%s</dc:title>\n'
                "<dc:language>ja</dc:language>\n"
                '<meta property="dcterms:modified">2024-04-01T12:00:00Z</meta>\n' % (uid, html.escape(title)))
        head = ('<package xmlns="http://www.idpf.org/2007/opf" version="3.0" unique-identifier="uid" '
                'xml:lang="ja">\n<metadata xmlns:dc="http://purl.org/dc/elements/1.1/">\n')
    else:
        meta = ('<dc:identifier id="uid" opf:scheme="UUID">%s</dc:identifier>\n<dc:title>%s</dc:title>\n'
                "<dc:language>ja</dc:language>\n" % (uid, html.escape(title)))
        head = ('<package xmlns="http://www.idpf.org/2007/opf" version="2.0" unique-identifier="uid">\n'
                '<metadata xmlns:dc="http://purl.org/dc/elements/1.1/" '
                'xmlns:opf="http://www.idpf.org/2007/opf">\n')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n' + head + meta + "</metadata>\n<manifest>\n" +
            "\n".join(items) + '\n</manifest>\n<spine toc="ncx">\n' + refs + "\n</spine>\n</package>\n")


CONTAINER = ('<?xml version="1.0" encoding="UTF-8"?>\n'
             '<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">\n'
             '<rootfiles><rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/>'
             "</rootfiles>\n</container>\n")


def write_book(path, uid, title, chapters, epub3, pictures, vertical=()):
    """chapters: (title, body XHTML); pictures: {name: bytes}."""
    with zipfile.ZipFile(path, "w") as z:
        def add(name, data, stored=False):
            info = zipfile.ZipInfo(name, DATE)
            info.compress_type = zipfile.ZIP_STORED if stored else zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, data)
        add("mimetype", "application/epub+zip", stored=True)
        add("META-INF/container.xml", CONTAINER)
        add("OEBPS/content.opf", package(uid, title, chapters, list(pictures), epub3))
        add("OEBPS/toc.ncx", ncx(uid, title, chapters))
        if epub3:
            add("OEBPS/nav.xhtml", nav(chapters))
        add("OEBPS/style.css", STYLE)
        for i, (t, body) in enumerate(chapters, 1):
            add("OEBPS/Text/ch%d.xhtml" % i, xhtml(t, body, epub3, vertical=(i - 1) in vertical))
        for name, data in pictures.items():
            add("OEBPS/" + name, data, stored=True)


def fixtures():
    os.makedirs(FIXTURES, exist_ok=True)
    picture = {"Images/picture.png": png(32, 24)}
    for epub3, name, uid in ((False, "epub2.epub", "urn:uuid:8d1f3c2a-4b5e-4f60-9a71-2b3c4d5e6f70"),
                             (True, "epub3.epub", "urn:uuid:1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d")):
        chapters = []
        for i, (title, paragraphs) in enumerate(CHAPTERS):
            chapters.append((title, chapter_body(title, paragraphs, epub3,
                                                 "Images/picture.png" if i == 0 else None)))
        write_book(os.path.join(FIXTURES, name), uid, "春の駅（試験用の本）", chapters, epub3, picture,
                   vertical=(VERTICAL,))
        print("tools/make_epub.py: wrote tests/data/documents/" + name)


def novel(text_path, out, chapter_bytes, picture_bytes):
    with open(text_path, encoding="utf-8", errors="replace") as f:
        lines = [line.rstrip("\n") for line in f]
    kanji_run = re.compile(r"[\u4e00-\u9fff]{2,}")
    chapters, pictures = [], {}
    body, size, n = "", 0, 0

    def flush():
        nonlocal body, size
        number = len(chapters) + 1
        name = "Images/p%d.png" % number
        pictures[name] = png(64, 48, number, picture_bytes)
        title = "第%d章" % number
        chapters.append((title, "<h1>%s</h1>\n%s<p><img src=\"../%s\" alt=\"挿絵\"/></p>\n"
                         % (title, body, name)))
        body, size = "", 0

    for line in lines:
        n += 1
        text = html.escape(line)
        if n % 20 == 0:
            m = kanji_run.search(text)
            if m:
                text = text[:m.start()] + "<ruby>%s<rt>るび</rt></ruby>" % m.group() + text[m.end():]
        if n % 50 == 0:
            text = '<span class="emphasis">%s</span>' % text
        body += "<p>%s</p>\n" % text if text else "<p><br/></p>\n"
        size += len(line.encode("utf-8"))
        if size >= chapter_bytes:
            flush()
    if body or not chapters:
        flush()
    write_book(out, "urn:uuid:0f1e2d3c-4b5a-4968-8776-655443322110", "ベンチマーク用の本", chapters, True,
               pictures)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)
    sub.add_parser("fixtures")
    n = sub.add_parser("novel")
    n.add_argument("text")
    n.add_argument("out")
    n.add_argument("--chapter-bytes", type=int, default=64 * 1024)
    n.add_argument("--picture-bytes", type=int, default=0)
    args = parser.parse_args()
    if args.command == "fixtures":
        fixtures()
    else:
        novel(args.text, args.out, args.chapter_bytes, args.picture_bytes)


if __name__ == "__main__":
    sys.exit(main())
