"""python/examples/dask_folder.py on a folder of the gold texts: every
output file is byte for byte the command's for the same file."""

import os
import pathlib
import shutil
import subprocess
import sys

import pytest

pytest.importorskip("dask.distributed", reason="dask.distributed missing (Debian's python3-distributed)")

ROOT = pathlib.Path(__file__).resolve().parents[2]


@pytest.mark.skipif("FURIGANA_COMMAND" not in os.environ, reason="FURIGANA_COMMAND names no furigana command")
def test_dask_folder_equals_the_command(tmp_path):
    folder, out = tmp_path / "in", tmp_path / "out"
    folder.mkdir()
    for text in sorted((ROOT / "tests" / "data" / "gold").glob("*.txt")):
        shutil.copy(text, folder / text.name)
    (folder / "bytes.txt").write_bytes(b"\xff\xfe\xe6\xbc\xa2\xe5\xad\x97\n")  # not UTF-8, then 漢字
    run = subprocess.run([sys.executable, str(ROOT / "python" / "examples" / "dask_folder.py"), str(folder), str(out),
                          "--format", "aozora"], capture_output=True, text=True, timeout=300)
    assert run.returncode == 0, run.stderr
    names = sorted(p.name for p in folder.iterdir())
    assert sorted(p.name for p in out.iterdir()) == names
    for name in names:
        expected = subprocess.run([os.environ["FURIGANA_COMMAND"], "--quiet", "--format", "aozora", str(folder / name)],
                                  capture_output=True, check=True).stdout
        assert (out / name).read_bytes() == expected, name
