#!/usr/bin/env python3
"""Runs the command examples of README.md and checks that each gives what
the README shows.

Usage: readme_examples_test.py README BINDIR

An example is a line "$ COMMAND" in a fenced code block (indented or
not); what follows it in the block, up to the next "$ " line, is its
output (standard output and standard error together). A comment after
two blanks ("   # a page for the browser") is not part of the command.
Each runs in a scratch folder with BINDIR first on PATH. The files the
examples name come from the README itself: a block whose first line is
"# NAME: ..." is the file NAME (names.txt); story.txt is a line of its
own. Examples with UniDic are skipped where it is not installed.
An example that shows no message starting "furigana: " must end with
status 0. Exits 1 on the first difference, naming the README line.
"""
import os
import re
import subprocess
import sys
import tempfile

UNIDIC = "/var/lib/mecab/dic/unidic/sys.dic"
FENCE = re.compile(r"^(\s*)```")
COMMENT = re.compile(r"\s{2,}#\s.*$")


def blocks(lines):
    """The fenced blocks: (line number of the first line, lines without
    the fence's indentation)."""
    out, current, indent, start = [], None, "", 0
    for number, line in enumerate(lines, 1):
        m = FENCE.match(line)
        if m:
            if current is None:
                current, indent, start = [], m.group(1), number + 1
            else:
                out.append((start, current))
                current = None
            continue
        if current is not None:
            current.append(line[len(indent):] if line.startswith(indent) else line.lstrip())
    return out


def examples(found):
    for start, lines in found:
        k = 0
        while k < len(lines):
            if not lines[k].startswith("$ "):
                k += 1
                continue
            command = COMMENT.sub("", lines[k][2:])
            expected = []
            j = k + 1
            while j < len(lines) and not lines[j].startswith("$ "):
                expected.append(lines[j])
                j += 1
            yield start + k, command, expected
            k = j


def files(found):
    out = {"story.txt": "漢字を食べる\n"}
    for _, lines in found:
        m = re.match(r"# (\S+): ", lines[0]) if lines else None
        if m:
            out[m.group(1)] = "\n".join(lines) + "\n"
    return out


def main():
    readme, bindir = sys.argv[1], os.path.abspath(sys.argv[2])
    with open(readme, encoding="utf-8") as f:
        lines = f.read().split("\n")
    found = blocks(lines)
    ran = 0
    with tempfile.TemporaryDirectory() as scratch:
        for name, text in files(found).items():
            with open(os.path.join(scratch, name), "w", encoding="utf-8") as f:
                f.write(text)
        env = dict(os.environ, PATH=bindir + os.pathsep + os.environ.get("PATH", ""))
        for number, command, expected in examples(found):
            if not command.split()[0] in ("echo", "furigana") and "| furigana" not in command:
                continue  # not an example of the command (scripts, cmake)
            if re.search(r"--dictionary[ =](unidic|both)", command) and not os.path.exists(UNIDIC):
                print("README.md:%d: skipped, UniDic is not installed" % number)
                continue
            # The whole test takes 2.5 s under AddressSanitizer on a busy
            # machine: a command gets ten times that before it counts as hung.
            result = subprocess.run(["bash", "-c", command + " 2>&1"], cwd=scratch, env=env,
                                    capture_output=True, text=True, timeout=25)
            got = result.stdout.rstrip("\n").split("\n") if result.stdout else []
            want = [line for line in expected]
            while want and not want[-1]:
                want.pop()
            if got != want:
                print("README.md:%d: %s\n  README shows:\n    %s\n  the command gives:\n    %s" %
                      (number, command, "\n    ".join(want), "\n    ".join(got)))
                return 1
            # An example that shows no error message must succeed.
            if result.returncode != 0 and not (want and want[0].startswith("furigana: ")):
                print("README.md:%d: %s\n  ended with status %d" % (number, command, result.returncode))
                return 1
            ran += 1
    print("%d examples give what the README shows" % ran)
    return 0 if ran else 1


if __name__ == "__main__":
    sys.exit(main())
