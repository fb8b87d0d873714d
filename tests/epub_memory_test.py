"""A long book's memory stays bounded: epub_annotate over an EPUB of 64 MB
of text in 1,000 chapters (which compress to little) may take no more than
48 MiB beyond what it takes for a small book (the program and the
dictionary's pages): the book read and written are small here, and only a
few chapters are in the making at a time. Holding every chapter, or every
annotated chapter, until the book is written would take 64 MB more.

usage: epub_memory_test.py EPUB_ANNOTATE MAKE_EPUB_PY SMALL_BOOK
"""

import os
import subprocess
import sys
import tempfile

ALLOWED_KIB = 48 * 1024
TEXT_BYTES = 64 * 10**6


def peak_kib(annotate, book, out):
    """The program's own peak resident memory (wait4), with 2 threads."""
    child = subprocess.Popen([annotate, book, out, "--jobs", "2"])
    _, status, usage = os.wait4(child.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        print("FAIL: epub_annotate ended with %d on %s" % (os.waitstatus_to_exitcode(status), book))
        sys.exit(1)
    return usage.ru_maxrss


def main():
    annotate, make_epub, small = sys.argv[1:4]
    with tempfile.TemporaryDirectory(prefix="furigana-epub-") as work:
        text = os.path.join(work, "text.txt")
        line = "春の駅で切符を買い、三番線のホームへ向かった。桜の花びらが風に舞っていた。\n".encode("utf-8")
        # Written a block at a time: a child's peak starts from this
        # process's size when it is forked.
        block = line * 1000
        with open(text, "wb") as f:
            for _ in range(TEXT_BYTES // len(block) + 1):
                f.write(block)
        book = os.path.join(work, "long.epub")
        subprocess.run([sys.executable, make_epub, "novel", text, book], check=True)
        os.remove(text)
        base = peak_kib(annotate, small, os.path.join(work, "small.epub"))
        peak = peak_kib(annotate, book, os.path.join(work, "long.out.epub"))
        print("peak resident memory: %d KiB for a small book; %d KiB for %d MB of text in a %.1f MB book "
              "(allowed: %d KiB)" % (base, peak, TEXT_BYTES // 10**6, os.path.getsize(book) / 1e6,
                                      base + ALLOWED_KIB))
        if peak > base + ALLOWED_KIB:
            print("FAIL: the long book's memory grows with its length")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
