#!/usr/bin/env python3
"""scripts/quality's columns, run against a stand-in for furigana.

The stand-in gives back its input unchanged (every span a miss), except
that in the column of `--dictionary both` it reads 己 as おれ, so that a
column scored with another column's output shows.  It knows --dictionary
when FAKE_DICTIONARY is set; with FAKE_NO_UNIDIC too, `--dictionary
unidic` and `--dictionary both` end as furigana does without UniDic.
"""

import os
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
QUALITY = os.path.join(ROOT, "scripts", "quality")
LITERARY = os.path.join(ROOT, "tests", "data", "gold", "literary.txt")
ROHAN = os.path.join(ROOT, "tests", "data", "rohan", "sentences.ruby.txt")

FAKE = r'''
import os, sys
args = sys.argv[1:]
with open(os.environ["FAKE_LOG"], "a", encoding="utf-8") as log:
    log.write(" ".join(args) + "\n")
dictionary = os.environ.get("FAKE_DICTIONARY")
if args == ["--help"]:
    print("Usage: furigana [OPTION]... [FILE]...")
    print("  --reading MODE     improved (default) or standard")
    if dictionary:
        print("  --dictionary NAME  ipadic (default), unidic or both")
    sys.exit(0)
opts = dict(zip(args[::2], args[1::2]))
if "--dictionary" in opts and not dictionary:
    sys.stderr.write("furigana: unknown option: --dictionary\n")
    sys.exit(2)
if opts.get("--dictionary") in ("unidic", "both") and os.environ.get("FAKE_NO_UNIDIC"):
    sys.stderr.write("furigana: UniDic is not installed (Debian package unidic-mecab)\n")
    sys.exit(2)
text = sys.stdin.buffer.read().decode("utf-8")
if opts.get("--dictionary") == "both":
    text = text.replace("己", "<ruby>己<rt>おれ</rt></ruby>")
sys.stdout.buffer.write(text.encode("utf-8"))
'''


CELL = re.compile(r"\d+/\d+ +\d+\.\d%|n/a")


def table_rows(out, first):
    """The table whose head starts with first: its head split into names,
    then each row as its name and its cells (n/a, or right/all and the
    percentage)."""
    lines = out.split("\n")
    start = next(k for k, line in enumerate(lines) if line.startswith(first))
    rows = [re.split(r"\s{2,}", lines[start].strip())]
    for line in lines[start + 2:]:
        if not line.strip():
            break
        rows.append([re.split(r"\s{2,}", line)[0]] + CELL.findall(line))
    return rows


class QualityColumns(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="quality-test-")
        self.fake = os.path.join(self.dir.name, "furigana")
        with open(self.fake, "w", encoding="utf-8") as f:
            f.write(f"#!{sys.executable}\n{FAKE}")
        os.chmod(self.fake, 0o755)
        self.log = os.path.join(self.dir.name, "log")

    def tearDown(self):
        self.dir.cleanup()

    def run_quality(self, *args, dictionary=False, unidic=True):
        env = dict(os.environ, FAKE_LOG=self.log)
        env.pop("FAKE_DICTIONARY", None)
        env.pop("FAKE_NO_UNIDIC", None)
        if dictionary:
            env["FAKE_DICTIONARY"] = "1"
        if not unidic:
            env["FAKE_NO_UNIDIC"] = "1"
        proc = subprocess.run([sys.executable, QUALITY, "--furigana", self.fake, *args],
                              capture_output=True, env=env)
        return proc.returncode, proc.stdout.decode("utf-8"), proc.stderr.decode("utf-8")

    def calls(self):
        with open(self.log, encoding="utf-8") as f:
            return {line.strip() for line in f}

    def test_without_the_option_the_two_modes_as_before(self):
        status, out, err = self.run_quality()
        self.assertEqual(status, 0, err)
        rows = table_rows(out, "category")
        self.assertEqual(rows[0], ["category", "spans", "standard", "improved"])
        self.assertEqual([r[0] for r in rows[-3:]], ["hard", "literary", "total"])
        self.assertEqual(table_rows(out, "ROHAN sentences")[0],
                         ["ROHAN sentences", "words", "standard", "improved"])
        self.assertIn("\nMisses of improved (", out)
        self.assertNotIn("--dictionary", " ".join(self.calls()))

    def test_asking_for_a_column_the_program_lacks_is_a_usage_error(self):
        status, out, err = self.run_quality("--misses-of", "unidic")
        self.assertEqual(status, 2)
        self.assertIn("--misses-of unidic", err)
        self.assertIn("standard, improved", err)
        self.assertEqual(out, "")

    def test_four_columns_each_run_its_own_way(self):
        status, out, err = self.run_quality(dictionary=True)
        self.assertEqual(status, 0, err)
        rows = table_rows(out, "category")
        self.assertEqual(rows[0], ["category", "spans", "standard", "improved", "unidic", "both"])
        with open(LITERARY, encoding="utf-8") as f:
            text = "".join(line for line in f if not line.startswith("#"))
        spans = text.count("《")
        ore = text.count("｜己《おれ》")
        literary = next(r for r in rows if r[0] == "literary")
        self.assertEqual(literary[1:], [f"0/{spans}   0.0%"] * 3 +
                         [f"{ore}/{spans} {100.0 * ore / spans:5.1f}%"])
        self.assertEqual(table_rows(out, "ROHAN sentences")[0],
                         ["ROHAN sentences", "words", "standard", "improved", "unidic", "both"])
        calls = self.calls()
        for expected in ("--reading standard --dictionary ipadic",
                         "--reading improved --dictionary ipadic",
                         "--reading improved --dictionary unidic",
                         "--reading improved --dictionary both"):
            self.assertIn(expected, calls)
        # The default misses are still improved mode's with IPADIC.
        self.assertIn("\nMisses of improved (", out)

    def test_a_column_without_unidic_is_na_with_the_reason(self):
        status, out, err = self.run_quality("--misses-of", "unidic", dictionary=True, unidic=False)
        self.assertEqual(status, 0, err)
        for first in ("category", "ROHAN sentences"):
            for row in table_rows(out, first)[1:]:
                self.assertEqual(row[-2:], ["n/a", "n/a"], row)
                self.assertNotEqual(row[-3], "n/a", row)
        reason = "furigana: UniDic is not installed (Debian package unidic-mecab)"
        self.assertIn(f"\n\nunidic: n/a, {reason}\nboth: n/a, {reason}\n\n", out)
        self.assertIn(f"\nMisses of unidic: n/a, {reason}\n", out)

    def test_misses_of_another_column_leave_the_held_out_sentences_alone(self):
        status, out, err = self.run_quality("--misses-of", "both", "--rohan-misses",
                                            dictionary=True)
        self.assertEqual(status, 0, err)
        misses = out[out.index("\nMisses of both ("):]
        self.assertNotIn("Misses of improved", misses)
        # The column's own output: 己 read おれ is not among its misses.
        self.assertIsNone(re.search(r"^  \S+:\d+  ｜己《おれ》  ", misses, re.M))
        self.assertIn("literary.txt:", misses)
        self.assertIn("\nMisses of both on ROHAN 1-2400 (learned from) (", misses)
        with open(ROHAN, encoding="utf-8") as f:
            lines = f.read().split("\n")
        last_dashes = max(k for k, line in enumerate(lines) if line.startswith("-----"))
        sentences = [re.sub(r"｜([^《]*)《[^》]*》", r"\1", line)
                     for line in lines[last_dashes + 1:] if line.strip()]
        learned, held_out = set(sentences[:2400]), set(sentences[2400:]) - set(sentences[:2400])
        listed = [line.rsplit("  in ", 1)[1] for line in misses.split("\n") if "  in " in line]
        self.assertTrue(listed)
        self.assertTrue(all(s in learned for s in listed))
        self.assertFalse(held_out & set(listed))


if __name__ == "__main__":
    unittest.main()
