#!/usr/bin/env bash
# ctest's runner of the Python package's tests: skipped (status 77) with
# the reason when the package could not be built or pytest is missing.
#   run_tests.sh PYTHON PACKAGE_DIR BUILT(ON|OFF) TESTS...
python=$1 package=$2 built=$3
shift 3
if [ "$built" != ON ]; then
  echo "skipped: the Python package was not built (pybind11 missing: Debian's python3-pybind11)"
  exit 77
fi
if ! "$python" -c 'import pytest' 2>/dev/null; then
  echo "skipped: pytest missing (Debian's python3-pytest)"
  exit 77
fi
PYTHONPATH="$package${PYTHONPATH:+:$PYTHONPATH}" exec "$python" -m pytest -q -p no:cacheprovider "$@"
