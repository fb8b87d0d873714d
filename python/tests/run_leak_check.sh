#!/usr/bin/env bash
# ctest's runner of the Python package's tests under LeakSanitizer, for a
# build made with AddressSanitizer (scripts/test-sanitizers):
#   run_leak_check.sh CXX PYTHON PACKAGE_DIR SUPPRESSIONS TESTS...
# Debian's interpreter is not built with the sanitizer, so its runtime is
# preloaded, with libstdc++ beside it: the runtime's hook on C++ throws
# must find libstdc++ already loaded, or the first error the extension
# raises ends the interpreter. PYTHONMALLOC=malloc sends the interpreter's
# own memory through malloc too. What the interpreter allocates itself
# and leaves at exit (code objects, interned strings) is its business: a
# leak is put down to it only when the interpreter called malloc itself,
# so the stacks kept are two frames deep (the allocator and its caller);
# run the tests again without malloc_context_size to see a whole stack.
# Every process (pytest, the Dask workers, the command the tests compare
# with) writes a report of its own; any report fails the test.
set -u
shopt -s nullglob
cxx=$1 python=$2 package=$3 suppressions=$4
shift 4
if ! "$python" -c 'import pytest' 2>/dev/null; then
  echo "skipped: pytest missing (Debian's python3-pytest)"
  exit 77
fi
runtime=$("$cxx" -print-file-name=libasan.so) stdcxx=$("$cxx" -print-file-name=libstdc++.so)
if [ ! -e "$runtime" ]; then
  echo "skipped: $cxx names no AddressSanitizer runtime"
  exit 77
fi
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
LD_PRELOAD="$runtime $stdcxx" PYTHONMALLOC=malloc \
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1:malloc_context_size=2:log_path=$reports/report" \
LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0" \
PYTHONPATH="$package${PYTHONPATH:+:$PYTHONPATH}" \
  "$python" -m pytest -q -p no:cacheprovider "$@"
status=$?
for report in "$reports"/report.*; do
  grep -q "ERROR: " "$report" || continue
  echo "== $report"
  cat "$report"
  status=1
done
exit $status
