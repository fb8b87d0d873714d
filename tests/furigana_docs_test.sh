#!/bin/bash
# The manual page and the bash completion that the build makes from the
# command's options table:
#   furigana_docs_test.sh man PAGE
#   furigana_docs_test.sh completion SCRIPT
set -u
failed=0
fail() { echo "FAIL: $*"; failed=1; }

case $1 in
man)
    page=$2
    [[ -s $page ]] || { echo "FAIL: no manual page at $page"; exit 1; }
    # groff's strictest warnings, as lintian reads a page, and man itself.
    warnings=$(groff -man -ww -z "$page" 2>&1)
    [[ -z $warnings ]] || fail "groff warns: $warnings"
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "man warns: $warnings"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=400 man -l "$page" 2>&1 | col -b)
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS' FILES EXAMPLES 'SEE ALSO'; do
        grep -qx "$section" <<<"$text" || fail "no section $section"
    done
    expect() { grep -qF -- "$1" <<<"$text" || fail "the page lacks: $1"; }
    expect 'furigana - add hiragana readings (furigana) to the Japanese words of a text'
    expect 'furigana [--format NAME] [--from NAME] [--html] [--preview] [--input KIND] [--output PATH] [--strip] [--rp] [--config PATH] [--encoding NAME] [--output-encoding NAME] [--reading MODE] [--words FILE] [--known LIST] [--dictionary NAME] [--jobs N] [--quiet] [FILE]...'
    expect '--help, -h'
    expect '--output PATH, -o'
    expect 'markup: ruby (default), rp, aozora, brackets or parens; readings already in the text in that markup are kept'
    expect 'These cannot go together: --html with --preview; --html with --format; --preview with --format; --preview with --from; --strip with --rp.'
    expect 'config.ini'
    expect 'mecab(1)'
    ;;
completion)
    script=$(realpath "$2")
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    cd "$scratch" || exit 1
    mkdir -p "my dic" unidic-cwj && touch names.txt "a story.txt"
    # shellcheck source=/dev/null
    source "$script"
    [[ $(complete -p furigana) == 'complete -F _furigana furigana' ]] || fail "not registered: $(complete -p furigana)"
    # The words of the command line, the last one being completed, and
    # what is offered, sorted, one a line.
    check() {
        local want=$1
        shift
        COMP_WORDS=("$@")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMPREPLY=()
        _furigana
        local got
        got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort)
        [[ $got == "$want" ]] || fail "furigana ${COMP_WORDS[*]:1}: got [$got], want [$want]"
    }
    check $'aozora\nbrackets\nparens\nrp\nruby' furigana --format ''
    check $'rp\nruby' furigana --format r
    check $'brackets' furigana --format = b          # --format=b, cut at the '='
    check $'improved\nstandard' furigana a.txt --reading ''
    check $'shift-jis\nshift_jis\nsjis' furigana --encoding s
    check $'euc-jp\neuc_jp\neucjp' furigana --encoding e
    check $'shift_jis\nutf-8' furigana --output-encoding ''
    check $'both\nipadic\nmy dic\nunidic\nunidic-cwj' furigana --dictionary ''
    check $'unidic\nunidic-cwj' furigana --dictionary u
    check $'a story.txt\nmy dic\nnames.txt\nunidic-cwj' furigana --words ''
    check $'names.txt' furigana --config n
    check $'a story.txt' furigana --html a
    check '' furigana --known ''
    check '' furigana --jobs ''
    check $'--format' furigana --fo
    check $'aozora\nbrackets\nparens\nruby' furigana --from ''
    check $'--help\n--html' furigana --h
    check $'--config\n--dictionary\n--encoding\n--format\n--from\n--help\n--html\n--input\n--jobs\n--known\n--output\n--output-encoding\n--preview\n--quiet\n--reading\n--rp\n--strip\n--version\n--words' furigana --
    check $'epub\nhtml\ntext\nxhtml' furigana --input ''
    check $'a story.txt' furigana -o a
    check '' furigana -- --f                         # after --, only files
    ;;
*)
    echo "usage: $0 man PAGE | completion SCRIPT" >&2
    exit 2
    ;;
esac
exit $failed
