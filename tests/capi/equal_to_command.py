#!/usr/bin/env python3
"""The C library gives the command's bytes: every gold text and every text
of the standard corpus, in both reading modes and several formats, the
hard cases with their words file, and a markup of its own (a settings
file's for the command), through capi_annotate and furigana.

    equal_to_command.py SOURCE_DIR BIN_DIR
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile

source, bin_dir = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
data = source / "tests" / "data"
texts = sorted((data / "gold").glob("*.txt")) + sorted((data / "standard").glob("*.txt"))
texts = [t for t in texts if not t.name.endswith(".words.txt")]
runs = []
for text in texts:
    for reading in ("standard", "improved"):
        for fmt in ("ruby", "aozora", "parens"):
            runs.append(["--reading", reading, "--format", fmt, str(text)])
hard = data / "gold" / "hard.txt"
runs.append(["--format", "rp", "--words", str(data / "gold" / "hard.words.txt"), str(hard)])
runs.append(["--format", "brackets", "--known", "grade:3", str(hard)])

# A markup of its own: the library's four strings against the command
# with a settings file of that markup, in both modes.
scratch = tempfile.mkdtemp()
settings = pathlib.Path(scratch) / "config.ini"
settings.write_text("[kakko]\nKakko1      =《\nKakko2      =》\n\n[kugiri]\nKugiri1      =<span>\n"
                    "Kugiri2      =</span>\n", encoding="utf-8")
markup = ["--markup", "《", "》", "<span>", "</span>"]
pairs = [(args, args) for args in runs]
for reading in ("standard", "improved"):
    for text in texts[:2]:
        pairs.append((["--config", str(settings), "--reading", reading, str(text)],
                      markup + ["--reading", reading, str(text)]))

failed = 0
for command_args, library_args in pairs:
    args = command_args
    command = subprocess.run([str(bin_dir / "furigana"), "--quiet", *command_args], capture_output=True, check=True)
    library = subprocess.run([str(bin_dir / "capi_annotate"), *library_args], capture_output=True, check=True)
    if command.stdout != library.stdout:
        failed += 1
        a, b = command.stdout, library.stdout
        at = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]), min(len(a), len(b)))
        print(f"differs: {' '.join(args)} at byte {at}: command {a[at:at + 60]!r}, library {b[at:at + 60]!r}")
shutil.rmtree(scratch)
print(f"{len(pairs) - failed} of {len(pairs)} equal")
sys.exit(1 if failed else 0)
