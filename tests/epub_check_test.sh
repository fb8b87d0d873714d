#!/usr/bin/env bash
# The books of tests/data/documents/ annotated by epub_annotate and checked
# by epubcheck (Debian's epubcheck, run with java): the annotated book may
# have no error or warning that the book read did not have.
#
# A message is compared by its severity, code and text, without the file
# and place it names and without the list of elements epubcheck expected
# instead: an EPUB 2 chapter may hold no ruby (OPS 2.0.1 has none), which
# epubcheck reports for the publisher's ruby of the book read already, and
# would report for each ruby added, wherever it stands.
#
# usage: epub_check_test.sh EPUB_ANNOTATE BOOK...
# Exit status 77 (skipped) when java or epubcheck is missing.
set -euo pipefail
annotate=$1
shift
epubcheck_jar=/usr/share/java/epubcheck.jar
[ -f "$epubcheck_jar" ] || epubcheck_jar=/usr/bin/epubcheck
if ! command -v java >/dev/null || [ ! -f "$epubcheck_jar" ]; then
  echo "SKIPPED: java or epubcheck is missing (Debian: default-jre-headless, epubcheck; scripts/setup installs them)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# epubcheck's messages, one a line: "SEVERITY(CODE): text". Its exit
# status tells only whether it found errors; its summary line, that it ran.
messages() {
  java -jar "$epubcheck_jar" "$1" > "$work/report.txt" 2>&1 || true
  if ! grep -q '^Messages: ' "$work/report.txt"; then
    echo "FAIL: epubcheck did not check $1:" >&2
    cat "$work/report.txt" >&2
    exit 1
  fi
  sed -n -E 's/^(FATAL|ERROR|WARNING)\(([A-Z]+-[0-9]+[a-z]?)\): [^ ]*\.epub[^:]*: (.*)$/\1(\2): \3/p' "$work/report.txt" |
    sed -E 's/; expected .*$//' | sort -u
}

failures=0
for book in "$@"; do
  name=$(basename "$book")
  out=$work/$name
  "$annotate" "$book" "$out"
  messages "$book" > "$work/in.txt"
  messages "$out" > "$work/out.txt"
  echo "== $name: epubcheck on the book read: $(wc -l < "$work/in.txt") kinds of message; annotated: $(wc -l < "$work/out.txt")"
  sed 's/^/  read: /' "$work/in.txt"
  new=$(comm -13 "$work/in.txt" "$work/out.txt")
  if [ -n "$new" ]; then
    echo "FAIL: $name: epubcheck finds in the annotated book what it did not in the book read:"
    sed 's/^/  /' <<<"$new"
    java -jar "$epubcheck_jar" "$out" 2>&1 | sed 's/^/  | /'
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]
