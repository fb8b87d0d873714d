#!/usr/bin/env python3
"""The hostile rows of scripts/bench: each text of bench/hostile.py at
200 KB and at 400 KB through the command, in the improved readings (its
default) and the standard ones, in ruby markup and, for the notation's
own texts, in Aozora Bunko's notation; beside each, ordinary text of the
same size (the bench's corpus). Printed per text and mode: the time at
400 KB against 200 KB (linear: about 2; target <= 2.2) and the speed
against ordinary text (target >= 0.3). Times are the best of three, on one
thread, so that the rows compare work, not the machine's cores.

    bench/hostile_bench.py BUILD_DIR"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hostile  # noqa: E402

SIZES = (200000, 400000)


def best_of_three(command, path):
    best = None
    for _ in range(3):
        with open(path, "rb") as given:
            start = time.perf_counter()
            subprocess.run(command, stdin=given, stdout=subprocess.DEVNULL, check=True)
            took = time.perf_counter() - start
        best = took if best is None else min(best, took)
    return best


def main():
    out = sys.argv[1]
    furigana = os.path.join(out, "bin", "furigana")
    corpus = open(os.path.join(out, "corpus.txt"), "rb").read()
    texts = {}
    for size in SIZES:
        path = "%s/ordinary.%d.txt" % (out, size)
        data = (corpus * (size // len(corpus) + 1))[:size]
        open(path, "wb").write(data[: data.rindex(b"\n") + 1])
        texts[("ordinary", size)] = path
        for name in hostile.PATTERNS:
            path = "%s/hostile.%s.%d.txt" % (out, name, size)
            open(path, "w", encoding="utf-8").write(hostile.text(name, size))
            texts[(name, size)] = path
    modes = [("improved", []), ("standard", ["--reading", "standard"])]
    rows = []
    for mode, mode_args in modes:
        formats = {"ruby": []}
        for format_name, format_args in formats.items():
            base = [furigana, "--jobs", "1", *mode_args, *format_args]
            ordinary = {size: best_of_three(base, texts[("ordinary", size)]) / size for size in SIZES}
            for name in hostile.PATTERNS:
                args = base
                if name in ("notation", "bars"):
                    args = base + ["--from", "aozora", "--format", "aozora"]
                took = {size: best_of_three(args, texts[(name, size)]) for size in SIZES}
                growth = took[SIZES[1]] / took[SIZES[0]]
                speed = ordinary[SIZES[1]] * SIZES[1] / took[SIZES[1]]
                rows.append(("%s, %s" % (name, mode), "%.3f s" % took[SIZES[1]],
                             "400/200 KB %.2f (target <= 2.2); %.2f x ordinary text's speed (target >= 0.3)%s"
                             % (growth, speed, "" if growth <= 2.2 and speed >= 0.3 else "  MISSED")))
    print()
    print("Hostile texts, 400 KB, one thread:")
    width = max(len(r[0]) for r in rows)
    for name, value, note in rows:
        print("%-*s  %9s  %s" % (width, name, value, note))


if __name__ == "__main__":
    main()
