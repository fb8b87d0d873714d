"""The Python package furigana (python/): its extension is built by the
project's CMake (python/CMakeLists.txt) with Debian's pybind11, the engine
linked into it. From the checkout, without any package index:

    /usr/bin/python3 -m venv --system-site-packages V
    V/bin/pip install --no-build-isolation --no-index .
    V/bin/pip wheel --no-build-isolation --no-index .
"""

import os
import pathlib
import re
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent
VERSION = re.search(r"project\(furigana VERSION (\S+)", (ROOT / "CMakeLists.txt").read_text()).group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        out = pathlib.Path(self.get_ext_fullpath(ext.name)).resolve().parent
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        subprocess.run(
            ["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release", "-DFURIGANA_TESTS=OFF",
             "-DFURIGANA_LIBRARY=OFF", "-DFURIGANA_PYTHON=ON", f"-DPython_EXECUTABLE={sys.executable}",
             f"-DFURIGANA_PYTHON_OUTPUT={out}"],
            check=True)
        jobs = os.environ.get("FURIGANA_BUILD_JOBS", str(os.cpu_count() or 1))
        subprocess.run(["cmake", "--build", str(build), "--target", "_furigana", "-j", jobs], check=True)


setup(
    name="furigana",
    version=VERSION,
    description="Hiragana readings (furigana) for Japanese text",
    packages=["furigana"],
    package_dir={"": "python"},
    package_data={"furigana": ["py.typed", "__init__.pyi"]},
    ext_modules=[Extension("furigana._furigana", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    python_requires=">=3.9",
    zip_safe=False,
    # Its own build folder: build/ is CMake's.
    options={"build": {"build_base": "build-python"}},
)
