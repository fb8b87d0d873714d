#!/usr/bin/env python3
"""The Python package against the command: 100,000 short sentences (the
gold texts' lines, over and over) annotated one call each and by one
annotate_many, and the command over the same sentences as one file, with
--jobs 1 and with its default threads; the ratios of their throughputs,
the first call's time in a fresh interpreter, and the annotator's memory
(RSS) after 1,000 and 1,000,000 calls. Prints, never judges.

    python_bench.py BUILD_DIR     (the package in BUILD/python, the command in BUILD/bin)
"""

import os
import pathlib
import statistics
import subprocess
import sys
import time

build = pathlib.Path(sys.argv[1]).resolve()
root = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(build / "python"))
import furigana  # noqa: E402

lines = []
for text in sorted((root / "tests" / "data" / "gold").glob("*.txt")):
    if text.name.endswith(".words.txt"):
        continue
    for line in text.read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            lines.append(line)
sentences = [lines[i % len(lines)] for i in range(100_000)]
size = sum(len(s.encode("utf-8")) + 1 for s in sentences)
joined = build / "bench-sentences.txt"
joined.write_text("".join(s + "\n" for s in sentences), encoding="utf-8")


def best(run, times=3):
    return min(run() for _ in range(times))


def timed(f):
    start = time.perf_counter()
    f()
    return time.perf_counter() - start


def command(*args):
    with open(os.devnull, "wb") as null:
        return timed(lambda: subprocess.run([str(build / "bin" / "furigana"), "--quiet", "--format", "ruby", *args,
                                             str(joined)], stdout=null, check=True))


annotator = furigana.Annotator(format="ruby")
per_call = best(lambda: timed(lambda: [annotator.annotate(s) for s in sentences]))
many = best(lambda: timed(lambda: annotator.annotate_many(sentences)))
command_one = best(lambda: command("--jobs", "1"))
command_all = best(lambda: command())

first_code = ("import time; t = time.perf_counter(); import furigana; furigana.annotate('漢字を食べる'); "
              "print((time.perf_counter() - t) * 1000)")
env = dict(os.environ, PYTHONPATH=str(build / "python"))
first = statistics.median(
    float(subprocess.run([sys.executable, "-c", first_code], env=env, capture_output=True, text=True,
                         check=True).stdout) for _ in range(5))

memory_code = """
import furigana
def rss():
    for line in open('/proc/self/status'):
        if line.startswith('VmRSS:'):
            return int(line.split()[1]) / 1024
a = furigana.Annotator()
s = '今日は良い天気なので、公園まで歩いて行きました。'
for _ in range(1000): a.annotate(s)
r1 = rss()
for _ in range(999000): a.annotate(s)
print(r1, rss())
"""
rss_1k, rss_1m = map(float, subprocess.run([sys.executable, "-c", memory_code], env=env, capture_output=True,
                                           text=True, check=True).stdout.split())

mb = size / 1e6
print(f"Python package over {len(sentences):,} short sentences ({mb:.1f} MB), ruby, improved readings; "
      f"{os.cpu_count()} cores")
print(f"  {'':38} {'seconds':>8} {'MB/s':>7}")
for name, seconds in [("annotate, one call each", per_call), ("annotate_many", many),
                      ("furigana --jobs 1 (one file)", command_one), ("furigana, default threads", command_all)]:
    print(f"  {name:38} {seconds:8.2f} {mb / seconds:7.2f}")
print(f"  per call / command --jobs 1:           {command_one / per_call:.2f}x  (target >= 0.5x)")
print(f"  annotate_many / command's threads:     {command_all / many:.2f}x  (target >= 0.9x)")
print(f"  first call in a fresh interpreter:     {first:.1f} ms, import and dictionary included (target <= 50 ms)")
print(f"  RSS after 1,000 calls: {rss_1k:.1f} MB; after 1,000,000 calls: {rss_1m:.1f} MB")
