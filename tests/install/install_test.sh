#!/usr/bin/env bash
# `cmake --install` of the build folder into scratch prefixes and
# scripts/uninstall back out of them: what lands where, that the installed
# command finds its dictionary from another folder, and that uninstalling
# leaves each prefix as it was before and touches nothing outside it.
#
# The install rewrites the build folder's install_manifest.txt and
# install_directories.txt; the ones found there are put back at the end.
#
# usage: install_test.sh BUILD SOURCE
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
uninstall=$source/scripts/uninstall
work=$(mktemp -d)
for f in install_manifest.txt install_directories.txt; do
  [ -f "$build/$f" ] && cp -p "$build/$f" "$work/$f.saved"
done
restore() {
  for f in install_manifest.txt install_directories.txt; do
    if [ -f "$work/$f.saved" ]; then cp -p "$work/$f.saved" "$build/$f"; else rm -f "$build/$f"; fi
  done
  rm -rf "$work"
}
trap restore EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# Every path under a folder, relative, with a / after directories.
listing() { (cd "$1" && find . -mindepth 1 \( -type d -printf '%P/\n' -o -printf '%P\n' \) | LC_ALL=C sort); }
install_to() { cmake --install "$build" --prefix "$1" >/dev/null; }

# What the install puts in a prefix: the command, its documents, and the
# manual page and completion when the build has made them.
expected="bin/
bin/furigana
share/
share/bash-completion/
share/bash-completion/completions/
share/doc/
share/doc/furigana/
share/doc/furigana/changelog.gz
share/doc/furigana/copyright
share/man/
share/man/man1/"
[ -f "$build/completion/furigana" ] && expected+=$'\nshare/bash-completion/completions/furigana'
[ -f "$build/doc/furigana.1" ] && expected+=$'\nshare/man/man1/furigana.1.gz'
# And the C library, when the build has it (FURIGANA_LIBRARY).
library=false
grep -qx 'FURIGANA_LIBRARY:BOOL=ON' "$build/CMakeCache.txt" && library=true
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
# The document readers, a module the command loads from there, and the
# dictionary compiler the command and the library start for the user's
# words.
expected+="
$libdir/
$libdir/furigana/
$libdir/furigana/furigana-dict-index
$libdir/furigana/furigana_documents.so"
if $library; then
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  expected+="
include/
include/furigana.h
$libdir/libfurigana.so
$libdir/libfurigana.so.0
$libdir/libfurigana.so.$version
$libdir/pkgconfig/
$libdir/pkgconfig/furigana.pc"
fi
expected=$(LC_ALL=C sort <<<"$expected")

# 1. A prefix that does not exist yet: installed, used from another folder,
#    uninstalled to nothing.
prefix=$work/fresh/prefix
install_to "$prefix"
[ "$(listing "$prefix")" = "$expected" ] || fail "installed files:
$(diff <(echo "$expected") <(listing "$prefix"))"
mkdir "$work/elsewhere"
out=$(cd "$work/elsewhere" && printf '漢字を食べる' | "$prefix/bin/furigana") || fail "the installed furigana failed"
[ "$out" = '<ruby>漢字<rt>かんじ</rt></ruby>を<ruby>食<rt>た</rt></ruby>べる' ] || fail "installed furigana wrote: $out"
(cd "$work/elsewhere" && "$prefix/bin/furigana" --help >/dev/null) || fail "installed furigana --help failed"
# The user's words, compiled by the installed dictionary compiler into a
# cache of the test's own.
printf '鬼滅の刃,きめつのやいば\n' > "$work/elsewhere/words.txt"
out=$(cd "$work/elsewhere" && printf '鬼滅の刃' |
  XDG_CACHE_HOME="$work/cache-command" "$prefix/bin/furigana" --format parens --words words.txt 2>&1) ||
  fail "the installed furigana failed with words: $out"
[ "$out" = '鬼(き)滅(めつ)の刃(やいば)' ] || fail "installed furigana wrote with words: $out"
out=$(cd "$work/elsewhere" && printf '<p>漢字</p>' | "$prefix/bin/furigana" --input html) ||
  fail "the installed furigana read no HTML"
[ "$out" = '<p><ruby class="furigana">漢字<rt>かんじ</rt></ruby></p>' ] || fail "installed furigana wrote for HTML: $out"
if [ -f "$build/doc/furigana.1" ]; then
  cmp -s "$build/doc/furigana.1" <(gzip -dc "$prefix/share/man/man1/furigana.1.gz") || fail "the installed manual page differs"
fi
# The package's changelog names the program's version.
version=$("$prefix/bin/furigana" --version)
head=$(gzip -dc "$prefix/share/doc/furigana/changelog.gz" | head -n 1)
[[ $head == "furigana (${version#furigana }) "* ]] || fail "changelog starts '$head' for '$version'"
grep -q 'Attribution-ShareAlike' "$prefix/share/doc/furigana/copyright" || fail "copyright without KANJIDIC's licence"
# A C program built against the installed library by what pkg-config says
# of it, run from another folder.
if $library; then
  cat > "$work/elsewhere/use.c" <<'C'
#include <furigana.h>
#include <stdio.h>
#include <string.h>
int main(void) {
  const char* words[] = {"words.txt"};
  furigana_options options;
  furigana_annotator* a;
  char* out;
  size_t len;
  furigana_options_init(&options);
  options.words = words;
  options.words_count = 1;
  if (furigana_open(&options, &a) != FURIGANA_OK) {
    fprintf(stderr, "%s\n", furigana_last_error());
    return 1;
  }
  if (furigana_annotate(a, "漢字の鬼滅の刃", strlen("漢字の鬼滅の刃"), &out, &len) != FURIGANA_OK) return 1;
  fwrite(out, 1, len, stdout);
  furigana_free(out);
  furigana_close(a);
  return 0;
}
C
  flags=$(PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" pkg-config --cflags --libs furigana) || fail "pkg-config does not know furigana"
  # shellcheck disable=SC2086
  cc -std=c99 -o "$work/elsewhere/use" "$work/elsewhere/use.c" $flags || fail "cannot build against the installed library"
  # With the user's words, which the library's dictionary compiler
  # compiles into a cache of the test's own.
  out=$(cd "$work/elsewhere" && XDG_CACHE_HOME="$work/cache-library" LD_LIBRARY_PATH="$prefix/$libdir" ./use 2>&1) ||
    fail "the program of the installed library failed: $out"
  [ "$out" = '<ruby>漢字<rt>かんじ</rt></ruby>の<ruby>鬼<rt>き</rt></ruby><ruby>滅<rt>めつ</rt></ruby>の<ruby>刃<rt>やいば</rt></ruby>' ] ||
    fail "the installed library wrote: $out"
  rm -f "$work/elsewhere/use" "$work/elsewhere/use.c"
fi

said=$("$uninstall" "$prefix" "$build") || fail "uninstall failed"
grep -qxF "uninstall: removed $prefix/bin/furigana" <<<"$said" || fail "uninstall did not say it removed the command: $said"
grep -qxF "uninstall: removed $prefix/" <<<"$said" || fail "uninstall did not say it removed the prefix: $said"
[ ! -e "$prefix" ] || fail "left behind: $(listing "$prefix")"
[ "$(listing "$work/fresh")" = "" ] || fail "outside the prefix: $(listing "$work/fresh")"

# 2. A prefix in use, with an empty man1/ of its own, installed into twice:
#    exactly what was there before stays.
prefix=$work/used
mkdir -p "$prefix/bin" "$prefix/share/man/man1" "$prefix/share/doc/other"
echo mine > "$prefix/bin/other"
echo mine > "$prefix/share/doc/other/notes"
before=$(listing "$prefix")
install_to "$prefix"
install_to "$prefix"
"$uninstall" "$prefix" "$build" >/dev/null || fail "uninstall of the used prefix failed"
[ "$(listing "$prefix")" = "$before" ] || fail "the used prefix changed:
$(diff <(echo "$before") <(listing "$prefix"))"

# 3. The manifest is of another prefix: refused, nothing removed anywhere.
install_to "$work/a"
before=$(listing "$work/a")
mkdir -p "$work/b"
if said=$("$uninstall" "$work/b" "$build" 2>&1); then
  fail "uninstall of a prefix the manifest is not of succeeded"
fi
grep -qF "lists files outside $work/b" <<<"$said" || fail "refusal said: $said"
[ "$(listing "$work/a")" = "$before" ] || fail "the other prefix was touched"

# 4. A manifest whose path climbs out of the prefix with .. is refused too.
mkdir -p "$work/fake" "$work/c/bin"
echo keep > "$work/outside"
printf '%s\n' "$work/c/bin/furigana" "$work/c/../outside" > "$work/fake/install_manifest.txt"
touch "$work/c/bin/furigana"
if said=$("$uninstall" "$work/c" "$work/fake" 2>&1); then
  fail "a path climbing out of the prefix was accepted"
fi
grep -qxF "  $work/outside" <<<"$said" || fail "refusal did not name the path: $said"
[ -f "$work/outside" ] && [ -f "$work/c/bin/furigana" ] || fail "a file was removed despite the refusal"

# 5. Without a manifest: told, status 2.
mkdir -p "$work/empty"
if said=$("$uninstall" "$work/c" "$work/empty" 2>&1) || [ $? -ne 2 ]; then
  fail "uninstall without a manifest: not status 2"
fi
grep -qF "install_manifest.txt is missing" <<<"$said" || fail "without a manifest it said: $said"

if [ $failures -gt 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "install and uninstall: all passed"
