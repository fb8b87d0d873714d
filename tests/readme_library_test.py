#!/usr/bin/env python3
"""Runs the examples of README.md's sections "Use it from Python" and "Use
it from C" and checks that each prints the ```text block that comes next
after it. A ```python block is run with the build's package first on
PYTHONPATH; a ```c block, whose first line names its file (/* hello.c */),
is built against include/furigana.h and the build's libfurigana.so. A code
block that no ```text block follows (the Spark lines) is shown, not run.

Usage: readme_library_test.py README BUILD_DIR PYTHON
"""
import os
import pathlib
import re
import subprocess
import sys
import tempfile

readme, build, python = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]).resolve(), sys.argv[3]
source = readme.resolve().parent
text = readme.read_text(encoding="utf-8")


def section(title):
    start = text.index("\n## " + title + "\n")
    end = text.find("\n## ", start + 1)
    return text[start:end if end != -1 else len(text)]


def blocks(part):
    """(language, body) of each fenced block, in order."""
    return [(m.group(1), m.group(2)) for m in re.finditer(r"^```(\w*)\n(.*?)^```$", part, re.S | re.M)]


def examples(part, language):
    found = blocks(part)
    for k, (lang, body) in enumerate(found):
        if lang != language:
            continue
        after = next((b for b in found[k + 1:] if b[0] in ("text", language)), None)
        if after is not None and after[0] == "text":
            yield body, after[1]


failed = 0
ran = {"python": 0, "c": 0}
with tempfile.TemporaryDirectory() as scratch:
    env = dict(os.environ, PYTHONPATH=str(build / "python"), LD_LIBRARY_PATH=str(build / "lib"))
    for body, expected in examples(section("Use it from Python"), "python"):
        run = subprocess.run([python, "-c", body], capture_output=True, text=True, env=env, cwd=scratch)
        ran["python"] += 1
        if run.stdout != expected:
            failed += 1
            print(f"Python example printed:\n{run.stdout}{run.stderr}\nnot:\n{expected}")
    for body, expected in examples(section("Use it from C"), "c"):
        name = re.match(r"/\* (\S+\.c) \*/", body).group(1)
        program = pathlib.Path(scratch) / name
        program.write_text(body, encoding="utf-8")
        subprocess.run(["cc", "-std=c99", "-Wall", "-Werror", str(program), "-I", str(source / "include"),
                        "-L", str(build / "lib"), "-lfurigana", "-o", str(program.with_suffix(""))], check=True)
        run = subprocess.run([str(program.with_suffix(""))], capture_output=True, text=True, env=env, cwd=scratch)
        ran["c"] += 1
        if run.stdout != expected:
            failed += 1
            print(f"C example {name} printed:\n{run.stdout}{run.stderr}\nnot:\n{expected}")
print(f"ran {ran['python']} Python and {ran['c']} C examples; {failed} differ")
sys.exit(1 if failed or not ran["python"] or not ran["c"] else 0)
