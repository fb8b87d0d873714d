#!/usr/bin/env bash
# One end-to-end scenario: furigana-server.exe driven under Wine by the
# test host (host.exe), which keeps the host application's side of the
# window protocol. What the host's Edit controls receive is compared with
# what the native build's furigana gives for the same bytes and settings,
# run here and now: the two builds must agree.
#
# usage: scenario.sh NAME   (the environment comes from CMakeLists.txt)
# Files of the last run stay in scenarios/NAME/ of the build directory.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_common.sh"

name=$1
root=$FURIGANA_SCENARIO_ROOT/$name
rm -rf "$root"
mkdir -p "$root/work" "$root/out" "$root/in"
work=$root/work  # the server's working directory, where config.ini lies
out=$root/out    # what the host writes
in=$root/in      # payloads and texts the host reads
server=$FURIGANA_WINDOWS_BIN/furigana-server.exe
native=$FURIGANA_NATIVE_BIN
for f in "$FURIGANA_WINE_HOST" "$server" "$native/furigana" "$native/furigana-server"; do
  if [ ! -f "$f" ]; then
    echo "scenario: $f is missing; build build/ (native) and build-windows/ first" >&2
    exit 1
  fi
done

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# --- The host's script and its report ----------------------------------------
: > "$root/script.txt"
step() { (IFS=$'\t'; printf '%s\n' "$*") >> "$root/script.txt"; }
start_server() {
  local as=$1
  shift
  step start "$as" "$(winpath "$server")" "$(winpath "$work")" "$@"
}
request() { step request "$1" "$(winpath "$2")" "${@:3}"; }

run_host() {
  echo "== host script"
  cat "$root/script.txt"
  local status=0
  # Into a file: a Wine process started on the way may outlive the host
  # and would keep CTest's output pipe open.
  timeout 120 "$wine" "$FURIGANA_WINE_HOST" "$(winpath "$root/script.txt")" "$(winpath "$out")" \
    </dev/null >"$root/host.log" 2>&1 || status=$?
  cat "$root/host.log"
  echo "== host report"
  cat "$out/report.txt" 2>/dev/null || true
  [ "$status" -eq 0 ] || fail "the host ended with status $status"
}

report() { awk -F'\t' -v k="$1" '$1 == k { v = $2 } END { print v }' "$out/report.txt"; }

expect() {
  local got
  got=$(report "$1")
  [ "$got" = "$2" ] || fail "$1 is '$got', expected '$2'"
}

show() { od -An -tx1 -c "$1" | head -n 16; }

same_bytes() {
  local what=$1 got=$2 want=$3
  if [ ! -f "$got" ]; then
    fail "$what: no $got"
  elif ! cmp -s "$got" "$want"; then
    fail "$what differs: $(cmp "$got" "$want" 2>&1 | head -n 1)"
    echo "-- got, $(wc -c < "$got") bytes:"
    show "$got"
    echo "-- expected, $(wc -c < "$want") bytes:"
    show "$want"
  fi
}

# bytes_are WHAT FILE FORMAT: FILE holds exactly what printf FORMAT gives.
bytes_are() {
  printf "$3" > "$root/expected.bin"
  same_bytes "$1" "$2" "$root/expected.bin"
}

expect_ready_line() {
  [ "$(report "$1.ready_ms")" != timeout ] || fail "$1 wrote no line"
  bytes_are "$1's standard output" "$out/$1.stdout" 'a\n'
}

# The reading mode the server answers in: its default, standard, unless a
# scenario's config.ini says improved (and then sets mode=improved). The
# native command, whose own default is the improved mode, is run in the
# same mode.
mode=standard

# What the native build gives for PAYLOAD with the settings in the server's
# working directory, in the server's reading mode: LABEL.edit1.expected
# (the markup of config.ini) and LABEL.edit2.expected (the HTML preview).
native_results() {
  local payload=$1 label=$2
  # Run where the server runs, so that it reads the same config.ini (or
  # none) as the server does.
  (cd "$work" && "$native/furigana" --reading "$mode" --encoding shift_jis "$payload") > "$root/$label.edit1.expected"
  (cd "$work" && "$native/furigana" --reading "$mode" --preview --encoding shift_jis "$payload") \
    > "$root/$label.edit2.expected"
}

# The request LABEL of PAYLOAD was answered as the native build answers it,
# the preview into the second control first, while the host waited.
expect_answer() {
  local label=$1 payload=$2
  native_results "$payload" "$label"
  same_bytes "$label: first Edit control" "$out/$label.edit1.txt" "$root/$label.edit1.expected"
  same_bytes "$label: second Edit control" "$out/$label.edit2.txt" "$root/$label.edit2.expected"
  case $(report "$label.settext") in
    2:*,1:*) ;;
    *) fail "$label: WM_SETTEXT order '$(report "$label.settext")', expected the second control, then the first" ;;
  esac
  expect "$label.settext_inside_sendmessage" yes
}

# --- Inputs ------------------------------------------------------------------
printf '\x8a\xbf\x8e\x9a' > "$in/kanji.sjis"  # 漢字
: > "$in/empty.sjis"
paragraph=$'\t今日は朝から雨が降っていたので、傘を持って駅まで歩きました。\r\n'
paragraph+=$'電車の中で新しい漢字を覚えながら、友達に手紙を書きました。\r\n\r\n'
paragraph+=$'\t日本語の読み方は難しいですが、毎日少しずつ勉強しています。\t(ＡＢＣ 123)\r\n'
printf '%s' "$paragraph" | iconv -f UTF-8 -t SHIFT_JIS > "$in/paragraph.sjis"
# A text that the two reading modes read differently, and the forms that
# tell them apart.
mixed_text=$'友達が一人と、鉛筆を三本。3月1日に話し合いました。\r\n'
improved_forms=('<ruby>一人<rt>ひとり</rt></ruby>' '<ruby>三本<rt>さんぼん</rt></ruby>' '<ruby>話<rt>はな</rt></ruby>し')
standard_forms=('<ruby>一<rt>いち</rt></ruby><ruby>人<rt>にん</rt></ruby>' '<ruby>話<rt>はなし</rt></ruby>し')

# --- The user's words and their cache ----------------------------------------
# %LOCALAPPDATA% of the Windows programs, which Wine takes from the
# registry's copy of the user's profile.
set_appdata() {
  "$wine" reg add 'HKCU\Volatile Environment' /v LOCALAPPDATA /t REG_SZ /d "$1" /f </dev/null >/dev/null 2>&1
}

# use_cache_folder DIR: the Windows programs keep their compiled words in
# DIR/furigana ($cache), and the native build in a folder of its own; the
# prefix gets its own value back when the scenario ends.
use_cache_folder() {
  cache=$1/furigana
  mkdir -p "$1"
  prefix_appdata=$("$wine" reg query 'HKCU\Volatile Environment' /v LOCALAPPDATA </dev/null 2>/dev/null |
                   awk '$1 == "LOCALAPPDATA" { sub(/.*REG_SZ[ \t]+/, ""); sub(/\r$/, ""); print }')
  [ -n "$prefix_appdata" ] || prefix_appdata='C:\users\'"$(id -un)"'\AppData\Local'
  trap 'set_appdata "$prefix_appdata"' EXIT
  set_appdata "$(winpath "$1")"
  export XDG_CACHE_HOME=$root/native-cache
}

# The cache folder's files, one name a line, sorted; KEY stands for the
# hash of the words and TAG for a compile's own name.
cache_files() {
  find "$cache" -mindepth 1 -printf '%f\n' 2>/dev/null |
    sed -E 's/^words-[0-9a-f]{16}/words-KEY/; s/^words-KEY-[0-9a-f]{8}\./words-KEY-TAG./' | LC_ALL=C sort
}

expect_cache_files() {
  local what=$1 got
  shift
  got=$(cache_files)
  echo "$what: the cache folder holds:" $got
  [ "$got" = "$(printf '%s\n' "$@")" ] || fail "$what: the cache folder holds '$(echo $got)', expected '$*'"
}

# cli_result WHAT OUT ERR STATUS EXPECTED [STDERR]: furigana.exe ended with
# status 0, wrote EXPECTED's bytes and exactly the lines of STDERR (nothing
# by default), which end in CR LF: its standard error is in text mode, as
# a Windows program's messages are.
cli_result() {
  local what=$1 got=$2 err=$3 status=$4 want=$5 said=${6-}
  echo "== $what: status $status"
  cat "$err"
  [ "$status" = 0 ] || fail "$what: furigana.exe ended with status $status"
  same_bytes "$what: standard output" "$got" "$want"
  printf '%s' "${said//$'\n'/$'\r\n'}" > "$root/expected.err"
  same_bytes "$what: standard error" "$err" "$root/expected.err"
}

# run_cli N [ARG]...: furigana.exe in the server's working directory.
run_cli() {
  local n=$1 status=0
  shift
  (cd "$work" && "$wine" "$FURIGANA_WINDOWS_BIN/furigana.exe" "$@") </dev/null >"$root/cli$n.out" 2>"$root/cli$n.err" ||
    status=$?
  echo "$status" > "$root/cli$n.status"
}

# --- Scenarios ---------------------------------------------------------------
case $name in
  ready_line_and_wm_close)
    step window 2
    start_server s1
    step ready s1
    step probe
    step close
    step wait s1
    run_host
    expect_ready_line s1
    expect close.server_found yes
    expect s1.status 0
    bytes_are "s1's standard error" "$out/s1.stderr" ''
    # The single-instance test searches for the server's message-only
    # window with FindWindowW; the server finds its host's first Edit
    # control as the first child in Z order, which is creation order.
    expect probe.findwindow_finds_server yes
    expect probe.edits_in_creation_order yes
    ;;

  kanji)
    step window 2
    start_server s1
    step ready s1
    request k "$in/kanji.sjis"
    step close
    step wait s1
    run_host
    expect_ready_line s1
    expect k.server_found yes
    expect_answer k "$in/kanji.sjis"
    expect s1.status 0
    ;;

  paragraph)
    # Two requests one after the other: nothing of the first stays.
    step window 2
    start_server s1
    step ready s1
    request p "$in/paragraph.sjis"
    request k "$in/kanji.sjis"
    step close
    step wait s1
    run_host
    expect_answer p "$in/paragraph.sjis"
    expect_answer k "$in/kanji.sjis"
    expect s1.status 0
    ;;

  empty_payload)
    printf 'filled' > "$in/filled.txt"
    step window 2
    step fill "$(winpath "$in/filled.txt")"
    start_server s1
    step ready s1
    request e "$in/empty.sjis"
    step close
    step wait s1
    run_host
    expect_answer e "$in/empty.sjis"
    expect e.settext "2:268,1:0"
    expect s1.status 0
    ;;

  terminating_nul)
    # Both results hold a NUL character, so the server sends both as null
    # texts. What a control makes of a null WM_SETTEXT from another process
    # is the window system's business: emptied (as within one process) or
    # never delivered (Wine drops it on the way, the controls keep their
    # text). Anything else means the server sent a text after all. A
    # request afterwards is answered as usual.
    printf 'known text 既知' > "$in/known.txt"
    step window 2
    step fill "$(winpath "$in/known.txt")"
    start_server s1
    step ready s1
    request n "$in/kanji.sjis" nul
    request k "$in/kanji.sjis"
    step close
    step wait s1
    run_host
    kept=
    case $(report n.settext) in
      '2:null,1:null') ;;
      '') kept=$(cat "$in/known.txt") ;;
      *) fail "n: WM_SETTEXT arrived as '$(report n.settext)', expected two null texts or none" ;;
    esac
    echo "null WM_SETTEXT from the server: arrived as '$(report n.settext)';" \
         "the controls then held '$(cat "$out/n.edit1.txt")' and '$(cat "$out/n.edit2.txt")'"
    printf '%s' "$kept" > "$root/kept.txt"
    same_bytes "first Edit control after a null WM_SETTEXT" "$out/n.edit1.txt" "$root/kept.txt"
    same_bytes "second Edit control after a null WM_SETTEXT" "$out/n.edit2.txt" "$root/kept.txt"
    expect_answer k "$in/kanji.sjis"
    expect s1.status 0
    ;;

  one_edit_control)
    step window 1
    start_server s1
    step ready s1
    request k "$in/kanji.sjis"
    step close
    step wait s1
    run_host
    native_results "$in/kanji.sjis" k
    same_bytes "the only Edit control" "$out/k.edit1.txt" "$root/k.edit1.expected"
    expect k.settext "1:$(($(iconv -f UTF-8 -t UTF-16LE < "$root/k.edit1.expected" | wc -c) / 2))"
    expect s1.status 0
    ;;

  no_edit_control)
    step window 0
    start_server s1
    step ready s1
    request k "$in/kanji.sjis"
    request k2 "$in/kanji.sjis"
    step close
    step wait s1
    run_host
    expect k.settext ''
    expect k2.server_found yes
    expect s1.status 0
    ;;

  edit_controls_with_text)
    # Controls created with a window text of their own: the server looks
    # for Edit controls of any name, so both still receive their texts.
    step window 2 '前の文章 old text'
    start_server s1
    step ready s1
    request k "$in/kanji.sjis"
    step close
    step wait s1
    run_host
    expect_answer k "$in/kanji.sjis"
    expect s1.status 0
    ;;

  raised_second_control)
    # "First" is the first child in Z order: the control put on top gets
    # the marked-up text, the other one the preview.
    step window 2
    step raise 2
    start_server s1
    step ready s1
    request k "$in/kanji.sjis"
    step close
    step wait s1
    run_host
    native_results "$in/kanji.sjis" k
    same_bytes "raised control" "$out/k.edit2.txt" "$root/k.edit1.expected"
    same_bytes "other control" "$out/k.edit1.txt" "$root/k.edit2.expected"
    expect s1.status 0
    ;;

  host_destroyed)
    step window 2
    start_server s1
    step ready s1
    request k "$in/kanji.sjis"
    step destroy
    step wait s1
    run_host
    expect_ready_line s1
    expect destroy yes
    expect s1.status 2
    # "panic!!!" and LF, byte for byte as on Linux: standard error is in
    # binary mode, so no CR slips in.
    if ! printf 'panic!!!\n' | cmp -s - "$out/s1.stderr"; then
      fail "standard error is not panic!!! and LF"
      show "$out/s1.stderr"
    fi
    echo "standard error:$(od -An -c "$out/s1.stderr" | tr -s ' ')"
    # The watcher looks every 200 ms; the bound leaves room for a slow
    # machine, it is no measure of speed.
    ms=$(report s1.ended_ms_after_destroy)
    if [ -z "$ms" ] || [ "$ms" -ge 1500 ]; then fail "the server ended ${ms:-never} ms after its host"; fi
    echo "the server ended $ms ms after its host's window"
    ;;

  second_server)
    step window 2
    start_server s1
    step ready s1
    start_server s2
    step wait s2
    request k "$in/kanji.sjis"
    step close
    step wait s1
    run_host
    expect_ready_line s1
    expect s2.status 1
    bytes_are "s2's standard output" "$out/s2.stdout" ''
    bytes_are "s2's standard error" "$out/s2.stderr" ''
    expect_answer k "$in/kanji.sjis"
    expect s1.status 0
    ;;

  no_host)
    start_server s1
    step wait s1
    run_host
    expect s1.status 1
    bytes_are "standard output" "$out/s1.stdout" ''
    bytes_are "standard error" "$out/s1.stderr" ''
    ;;

  new_ini)
    mkdir "$root/native"
    (cd "$root/native" && "$native/furigana-server" -n x > stdout)
    start_server s1 -n x
    step wait s1
    run_host
    expect s1.status 0
    same_bytes "standard output" "$out/s1.stdout" "$root/native/stdout"
    bytes_are "standard error" "$out/s1.stderr" ''
    same_bytes "config.ini" "$work/config.ini" "$root/native/config.ini"
    [ "$(wc -c < "$work/config.ini")" -eq 505 ] || fail "config.ini has $(wc -c < "$work/config.ini") bytes"
    ;;

  user_markup)
    # A user's own markup in Shift_JIS, with CR LF as a Windows editor
    # saves it: ｜ before each group, 《 》 around readings, ＊ after.
    printf '; my markup\r\n[kakko]\r\nKakko1=\x81\x73\r\nKakko2 = \x81\x74\r\n' > "$work/config.ini"
    printf '[kugiri]\r\nKugiri1=\x81\x62\r\nKugiri2=\x81\x96\r\n' >> "$work/config.ini"
    step window 2
    start_server s1
    step ready s1
    request p "$in/paragraph.sjis"
    step close
    step wait s1
    run_host
    expect_answer p "$in/paragraph.sjis"
    # Both builds must have read the file, not just agreed on defaults.
    grep -qF '｜漢字《かんじ》＊' "$out/p.edit1.txt" || fail "the first control does not show the user's markup"
    grep -qF '<ruby>漢字<rt>かんじ</rt></ruby>' "$out/p.edit2.txt" || fail "the preview does not use ruby markup"
    expect s1.status 0
    ;;

  improved_readings)
    # The improved readings, switched on in config.ini: both controls get
    # them, as the native build gives them for the same file.
    mode=improved
    printf '[kakko]\r\nKakko1=<rt>\r\n[reading]\r\nMode=improved\r\n' > "$work/config.ini"
    printf '%s' "$mixed_text" | iconv -f UTF-8 -t SHIFT_JIS > "$in/improved.sjis"
    step window 2
    start_server s1
    step ready s1
    request i "$in/improved.sjis"
    step close
    step wait s1
    run_host
    expect_answer i "$in/improved.sjis"
    for form in "${improved_forms[@]}"; do
      grep -qF "$form" "$out/i.edit1.txt" || fail "the first control lacks $form"
      grep -qF "$form" "$out/i.edit2.txt" || fail "the preview lacks $form"
    done
    expect s1.status 0
    ;;

  standard_readings)
    # Without a mode in config.ini the server gives the standard readings,
    # in both controls, as the native command gives them with --reading
    # standard; furigana.exe, like the native command, gives the improved
    # ones by default, and the standard ones where config.ini says
    # Mode=standard.
    printf '[kakko]\r\nKakko1=<rt>\r\n' > "$work/config.ini"
    printf '%s' "$mixed_text" | iconv -f UTF-8 -t SHIFT_JIS > "$in/standard.sjis"
    step window 2
    start_server s1
    step ready s1
    request s "$in/standard.sjis"
    step close
    step wait s1
    run_host
    expect_answer s "$in/standard.sjis"
    for form in "${standard_forms[@]}"; do
      grep -qF "$form" "$out/s.edit1.txt" || fail "the first control lacks $form"
      grep -qF "$form" "$out/s.edit2.txt" || fail "the preview lacks $form"
    done
    expect s1.status 0
    # The command's default, then config.ini's Mode=standard.
    (cd "$work" && "$native/furigana" --encoding shift_jis "$in/standard.sjis") > "$root/cli1.expected"
    grep -qF "${improved_forms[0]}" "$root/cli1.expected" || fail "the native command's default is not the improved mode"
    run_cli 1 --encoding shift_jis "$(winpath "$in/standard.sjis")"
    cli_result "furigana.exe by default" "$root/cli1.out" "$root/cli1.err" "$(cat "$root/cli1.status")" \
      "$root/cli1.expected"
    printf '[reading]\r\nMode=standard\r\n' >> "$work/config.ini"
    run_cli 2 --encoding shift_jis "$(winpath "$in/standard.sjis")"
    cli_result "furigana.exe with Mode=standard" "$root/cli2.out" "$root/cli2.err" "$(cat "$root/cli2.status")" \
      "$root/s.edit1.expected"
    ;;

  user_words)
    # A words file named in config.ini, compiled into the user's cache at
    # start-up: the listed name in both controls, as the native build
    # gives it, and nothing but the ready line on standard output.
    printf '[reading]\r\nWords=names.txt\r\n' > "$work/config.ini"
    printf '# names\r\n羽生結弦\tはにゅうゆづる\r\n鬼滅の刃\tきめつのやいば\r\n' > "$work/names.txt"
    printf '%s' $'羽生結弦が来た。鬼滅の刃を読んだ。\r\n' | iconv -f UTF-8 -t SHIFT_JIS > "$in/words.sjis"
    step window 2
    start_server s1
    step ready s1
    request w "$in/words.sjis"
    step close
    step wait s1
    run_host
    expect_ready_line s1
    bytes_are "s1's standard error" "$out/s1.stderr" ''
    expect_answer w "$in/words.sjis"
    # A listed word with kana: its reading shared out by them, in the
    # standard mode too.
    for control in 1 2; do
      grep -qF '<ruby>羽生結弦<rt>はにゅうゆづる</rt></ruby>' "$out/w.edit$control.txt" ||
        fail "Edit control $control lacks the listed reading"
      grep -qF '<ruby>滅<rt>めつ</rt></ruby>の<ruby>刃<rt>やいば</rt></ruby>' "$out/w.edit$control.txt" ||
        fail "Edit control $control lacks the listed reading shared out by the word's kana"
    done
    expect s1.status 0
    ;;

  known_kanji)
    # Known=grade:2: the words of known kanji without readings, in both
    # controls, as the native build gives them.
    printf '[reading]\r\nKnown=grade:2\r\n' > "$work/config.ini"
    printf '%s' $'日本の学校で漢字を習う。\r\n' | iconv -f UTF-8 -t SHIFT_JIS > "$in/known.sjis"
    step window 2
    start_server s1
    step ready s1
    request n "$in/known.sjis"
    step close
    step wait s1
    run_host
    expect_answer n "$in/known.sjis"
    grep -qF '日本の学校で<ruby>漢字<rt>かんじ</rt></ruby>' "$out/n.edit1.txt" ||
      fail "the first control does not leave out the known words"
    expect s1.status 0
    ;;

  japanese_names)
    # Japanese file and folder names, as a user called 山田 has them: the
    # programs and their dictionary in a folder of his, his cache folder
    # (%LOCALAPPDATA%) under his name, and the text, the settings file, the
    # words file and the known-kanji file named in Japanese. furigana.exe
    # and the server answer as the native build does on the same files,
    # with the reading that only the words file gives.
    docs=$root/文書
    home=$root/山田
    appdata=$home/AppData/Local
    prog=$home/ふりがな
    work=$root/作業
    mkdir -p "$docs" "$appdata" "$prog/dic/ipadic" "$work" "$root/新規" "$root/locale"
    cp "$FURIGANA_WINDOWS_BIN/furigana.exe" "$server" "$prog/"
    for f in "$FURIGANA_WINDOWS_BIN"/dic/ipadic/*; do ln -s "$f" "$prog/dic/ipadic/"; done
    server=$prog/furigana-server.exe
    # Windows sets %LOCALAPPDATA% from the user's profile, which Wine keeps
    # in the registry; the prefix gets its own value back at the end.
    volatile='HKCU\Volatile Environment'
    set_local_appdata() {
      "$wine" reg add "$volatile" /v LOCALAPPDATA /t REG_SZ /d "$1" /f </dev/null >/dev/null 2>&1
    }
    prefix_appdata=$("$wine" reg query "$volatile" /v LOCALAPPDATA </dev/null 2>/dev/null |
                     awk '$1 == "LOCALAPPDATA" { sub(/.*REG_SZ[ \t]+/, ""); sub(/\r$/, ""); print }')
    [ -n "$prefix_appdata" ] || prefix_appdata='C:\users\'"$(id -un)"'\AppData\Local'
    trap 'set_local_appdata "$prefix_appdata"' EXIT
    set_local_appdata "$(winpath "$appdata")"
    export XDG_CACHE_HOME=$root/native-cache  # the native build's own
    printf '%s' $'羽生結弦が日本の学校で漢字を習う。\n' > "$docs/入力.txt"
    printf '羽生結弦\tはにゅうゆづる\n' > "$docs/名前.txt"
    printf '日本学校\n' > "$docs/既知.txt"
    printf '%s' $'[kakko]\r\nKakko1=《\r\nKakko2=》\r\n[kugiri]\r\nKugiri1=<b>\r\nKugiri2=</b>\r\n' \
      $'[reading]\r\nWords=名前.txt\r\nKnown=file:既知.txt\r\n' | iconv -f UTF-8 -t SHIFT_JIS > "$docs/設定.ini"
    want='<b>羽生結弦《はにゅうゆづる》</b>が日本の学校で<b>漢字《かんじ》</b>を<b>習《なら》</b>う。'

    # cli_run N NATIVE_CONFIG WINDOWS_CONFIG ARG...: furigana and
    # furigana.exe, from a folder beside the documents, with the same
    # arguments but for the settings file's path; furigana.exe in the ANSI
    # code page of $locale (Wine takes it from the Unix locale, which is
    # made here: Debian's images have no Japanese one).
    cli_run() {
      local n=$1 native_config=$2 windows_config=$3 status=0
      shift 3
      (cd "$work" && "$native/furigana" --config "$native_config" "$@") \
        >"$root/cli$n.expected" 2>"$root/cli$n.expected.err"
      (cd "$work" && LOCPATH=$root/locale LC_ALL=$locale "$wine" "$prog/furigana.exe" --config "$windows_config" "$@") \
        </dev/null >"$root/cli$n.out" 2>"$root/cli$n.err" || status=$?
      echo "== $locale: furigana.exe --config $windows_config $*: status $status"
      cat "$root/cli$n.err"
      [ "$status" -eq 0 ] || fail "run $n: furigana.exe ended with status $status"
      same_bytes "run $n: furigana.exe" "$root/cli$n.out" "$root/cli$n.expected"
      bytes_are "run $n: furigana's standard error" "$root/cli$n.expected.err" ''
      bytes_are "run $n: furigana.exe's standard error" "$root/cli$n.err" ''
      grep -qF "$want" "$root/cli$n.out" || fail "run $n: not the words' and the known kanji's result: $want"
      local dics
      dics=$(find "$appdata/furigana" -name 'words-*.dic' 2>/dev/null | wc -l || true)
      [ "$dics" -eq 1 ] || fail "run $n: $dics compiled dictionaries in $appdata/furigana, expected 1"
    }
    # First the files that the settings name, the words compiled into the
    # cache; then the same files named on the command line, the words taken
    # from the cache. On a Western Windows (code page 1252) a Japanese
    # argument has no ANSI form at all; on a Japanese one (932) it has a
    # Shift_JIS one.
    localedef -i ja_JP -f UTF-8 "$root/locale/ja_JP.UTF-8" ||
      fail "localedef cannot make ja_JP.UTF-8 (scripts/setup installs locales)"
    n=0
    for locale in C.UTF-8 ja_JP.UTF-8; do
      cli_run $((n += 1)) ../文書/設定.ini ../文書/設定.ini ../文書/入力.txt
      cli_run $((n += 1)) "$docs/設定.ini" "$(winpath "$docs/設定.ini")" \
        --words ../文書/名前.txt --known file:../文書/既知.txt ../文書/入力.txt
    done

    # The server in a Japanese working directory, its config.ini naming the
    # words and known kanji in Japanese.
    printf '%s' $'[reading]\r\nWords=../文書/名前.txt\r\nKnown=file:../文書/既知.txt\r\n' |
      iconv -f UTF-8 -t SHIFT_JIS > "$work/config.ini"
    iconv -f UTF-8 -t SHIFT_JIS "$docs/入力.txt" > "$in/names.sjis"
    step window 2
    start_server s1
    step ready s1
    request j "$in/names.sjis"
    step close
    step wait s1
    run_host
    expect_ready_line s1
    bytes_are "s1's standard error" "$out/s1.stderr" ''
    expect_answer j "$in/names.sjis"
    grep -qF '<ruby>羽生結弦<rt>はにゅうゆづる</rt></ruby>が日本の学校で' "$out/j.edit1.txt" ||
      fail "the first control lacks the listed reading or annotates known kanji"
    expect s1.status 0

    # -n in a Japanese folder writes the default settings there.
    (cd "$root/新規" && "$wine" "$server" -n x) </dev/null >"$root/new.out" 2>"$root/new.err" ||
      fail "furigana-server.exe -n x failed: $(cat "$root/new.err")"
    bytes_are "-n x: standard output" "$root/new.out" 'new ini\n'
    (cd "$root" && "$native/furigana-server" -n x) >/dev/null
    same_bytes "-n x: config.ini" "$root/新規/config.ini" "$root/config.ini"
    ;;

  words_cache_in_use)
    # The server has the cached dictionary of the words loaded (Windows
    # keeps a loaded file from being replaced) when its checksum is
    # damaged; furigana.exe, with the same words, compiles them again and
    # cannot put the result in the cache's place, so it uses its own copy:
    # the words' reading all the same. The server answers on from the
    # dictionary it has.
    use_cache_folder "$root/AppData/Local"
    printf '[reading]\r\nWords=names.txt\r\n' > "$work/config.ini"
    printf '羽生結弦\tはにゅうゆづる\r\n' > "$work/names.txt"
    printf '%s' $'羽生結弦が来た。\n' > "$in/words.txt"
    iconv -f UTF-8 -t SHIFT_JIS "$in/words.txt" > "$in/words.sjis"
    (cd "$work" && "$native/furigana" "$in/words.txt") > "$root/words.expected"
    grep -qF '<ruby>羽生結弦<rt>はにゅうゆづる</rt></ruby>' "$root/words.expected" ||
      fail "the native build does not give the listed reading"
    # furigana.exe compiles the words into the cache; the server takes them
    # from there.
    run_cli 1 "$(winpath "$in/words.txt")"
    cli_result "first furigana.exe" "$root/cli1.out" "$root/cli1.err" "$(cat "$root/cli1.status")" "$root/words.expected"
    expect_cache_files "after the first furigana.exe" words-KEY.dic words-KEY.sum
    sum=$(find "$cache" -name 'words-*.sum' | head -n 1)
    printf '0123456789abcdef\n' > "$root/damaged.sum"
    step window 2
    start_server s1
    step ready s1
    request w1 "$in/words.sjis"
    step copy "$(winpath "$root/damaged.sum")" "$(winpath "$sum")"
    step start c2 "$(winpath "$FURIGANA_WINDOWS_BIN/furigana.exe")" "$(winpath "$work")" "$(winpath "$in/words.txt")"
    step wait c2
    request w2 "$in/words.sjis"
    step close
    step wait s1
    run_host
    expect_ready_line s1
    bytes_are "s1's standard error" "$out/s1.stderr" ''
    expect copy yes
    expect_answer w1 "$in/words.sjis"
    cli_result "furigana.exe while the server runs" "$out/c2.stdout" "$out/c2.stderr" "$(report c2.status)" \
      "$root/words.expected"
    expect_answer w2 "$in/words.sjis"
    grep -qF '<ruby>羽生結弦<rt>はにゅうゆづる</rt></ruby>' "$out/w2.edit1.txt" ||
      fail "the server's second answer lacks the listed reading"
    expect s1.status 0
    # The cache's dictionary stayed in place, its checksum still wrong, and
    # beside it furigana.exe's own; nothing half made is left.
    expect_cache_files "after furigana.exe while the server ran" words-KEY-TAG.dic words-KEY.dic words-KEY.sum
    cmp -s "$sum" "$root/damaged.sum" || fail "the damaged checksum was replaced while the server held its dictionary"
    # With the server gone, the next run puts the words in the cache's
    # place again.
    run_cli 3 "$(winpath "$in/words.txt")"
    cli_result "furigana.exe after the server" "$root/cli3.out" "$root/cli3.err" "$(cat "$root/cli3.status")" \
      "$root/words.expected"
    expect_cache_files "after the server" words-KEY-TAG.dic words-KEY.dic words-KEY.sum
    ! cmp -s "$sum" "$root/damaged.sum" || fail "the damaged checksum is still there after the server ended"
    ;;

  words_compiled_at_once)
    # Two furigana.exe started together with the same new words, in an
    # empty cache folder: both compile them, one after the other puts its
    # dictionary in the cache's place (the second may find the first's
    # loaded already), and both give the words' reading. Enough words that
    # the compiles take a while and overlap.
    use_cache_folder "$root/AppData/Local"
    {
      printf '羽生結弦\tはにゅうゆづる\n'
      for i in $(seq 1 3000); do printf '語彙%d\tごい\n' "$i"; done
    } > "$work/names.txt"
    printf '[reading]\r\nWords=names.txt\r\n' > "$work/config.ini"
    printf '%s' $'羽生結弦が来た。語彙12を見た。\n' > "$in/words.txt"
    (cd "$work" && "$native/furigana" "$in/words.txt") > "$root/words.expected"
    grep -qF '<ruby>羽生結弦<rt>はにゅうゆづる</rt></ruby>' "$root/words.expected" ||
      fail "the native build does not give the listed reading"
    for c in c1 c2; do
      step start $c "$(winpath "$FURIGANA_WINDOWS_BIN/furigana.exe")" "$(winpath "$work")" "$(winpath "$in/words.txt")"
    done
    step wait c1
    step wait c2
    run_host
    for c in c1 c2; do
      cli_result "$c" "$out/$c.stdout" "$out/$c.stderr" "$(report $c.status)" "$root/words.expected"
    done
    # One dictionary with its checksum: the second to finish either
    # replaced the first's or, finding it loaded already, used it; no
    # temporary file is left.
    expect_cache_files "after both" words-KEY.dic words-KEY.sum
    ;;

  words_compiler_fails)
    # A copy of the programs whose dictionary has a malformed pos-id.def:
    # MeCab's compiler reads it and gives up ("format error"), while the
    # analysis never opens it. furigana.exe and the server say that the
    # words are not used, and why, and go on with the dictionary's own
    # readings, as the native build does on the same folder.
    use_cache_folder "$root/AppData/Local"
    prog=$root/programs
    mkdir -p "$prog/dic/ipadic"
    cp "$FURIGANA_WINDOWS_BIN/furigana.exe" "$server" "$native/furigana" "$native/furigana-dict-index" "$prog/"
    for f in "$FURIGANA_WINDOWS_BIN"/dic/ipadic/*; do ln -s "$f" "$prog/dic/ipadic/"; done
    [ ! -e "$prog/dic/ipadic/pos-id.def" ] || fail "the dictionary has a pos-id.def of its own"
    printf 'no-number-here\n' > "$prog/dic/ipadic/pos-id.def"
    server=$prog/furigana-server.exe
    printf '[reading]\r\nWords=names.txt\r\n' > "$work/config.ini"
    printf '羽生結弦\tはにゅうゆづる\n' > "$work/names.txt"
    printf '%s' $'羽生結弦が来た。\n' > "$in/words.txt"
    iconv -f UTF-8 -t SHIFT_JIS "$in/words.txt" > "$in/words.sjis"
    # What the dictionary alone gives (from a folder without config.ini),
    # and what the native build says.
    (cd "$root" && "$native/furigana" "$in/words.txt") > "$root/plain.expected"
    (cd "$work" && "$prog/furigana" "$in/words.txt") > "$root/native.out" 2> "$root/native.err" ||
      fail "the native furigana failed: $(cat "$root/native.err")"
    same_bytes "native furigana with the compiler failing" "$root/native.out" "$root/plain.expected"
    grep -qF '<ruby>羽生結弦<rt>はにゅうゆづる</rt></ruby>' "$root/plain.expected" &&
      fail "the dictionary alone gives the listed reading: nothing to tell"
    echo "native: $(cat "$root/native.err")"
    grep -qF 'furigana: the words are not used: the dictionary compiler failed on the words: ' "$root/native.err" ||
      fail "the native build does not tell that the compiler failed"
    status=0
    (cd "$work" && "$wine" "$prog/furigana.exe" "$(winpath "$in/words.txt")") </dev/null \
      >"$root/cli.out" 2>"$root/cli.err" || status=$?
    cli_result "furigana.exe" "$root/cli.out" "$root/cli.err" "$status" "$root/plain.expected" "$(cat "$root/native.err")"$'\n'
    # The server from the same folder starts, tells the same, and answers.
    step window 2
    start_server s1
    step ready s1
    request w "$in/words.sjis"
    step close
    step wait s1
    run_host
    expect_ready_line s1
    sed 's/^furigana:/furigana-server:/' "$root/native.err" > "$root/server.err.expected"
    same_bytes "s1's standard error" "$out/s1.stderr" "$root/server.err.expected"
    (cd "$root" && "$native/furigana" --reading "$mode" --encoding shift_jis "$in/words.sjis") > "$root/w.edit1.expected"
    (cd "$root" && "$native/furigana" --reading "$mode" --preview --encoding shift_jis "$in/words.sjis") \
      > "$root/w.edit2.expected"
    same_bytes "w: first Edit control" "$out/w.edit1.txt" "$root/w.edit1.expected"
    same_bytes "w: second Edit control" "$out/w.edit2.txt" "$root/w.edit2.expected"
    expect s1.status 0
    expect_cache_files "after the failed compiles"
    ;;

  unidic_folder)
    # UniDic, which the zip does not ship, as a user on Windows gives it:
    # furigana.exe with the dictionary's folder by its path. The same bytes
    # as the native command with --dictionary unidic.
    unidic=/var/lib/mecab/dic/unidic
    if [ ! -f "$unidic/sys.dic" ]; then
      echo "UniDic is not installed in $unidic (Debian's unidic-mecab: scripts/setup --unidic): skipped"
      exit 77
    fi
    printf '%s' $'此の儘では埒が明かないと見て、巡査は野次馬を追い払った。\r\n' > "$in/literary.txt"
    printf '%s' $'一寸此方へお出で下さいと、書生が玄関から声を掛けた。\r\n友達が一人と、鉛筆を三本買いました。\r\n' \
      >> "$in/literary.txt"
    (cd "$work" && "$native/furigana" --dictionary unidic "$in/literary.txt") > "$root/unidic.expected"
    # UniDic's readings, which IPADIC does not give.
    grep -qF '<ruby>儘<rt>まま</rt></ruby>' "$root/unidic.expected" || fail "the native command did not read with UniDic"
    run_cli 1 --dictionary "$(winpath "$unidic")" "$(winpath "$in/literary.txt")"
    cli_result "furigana.exe --dictionary $(winpath "$unidic")" "$root/cli1.out" "$root/cli1.err" \
      "$(cat "$root/cli1.status")" "$root/unidic.expected"
    # The same folder through config.ini's Dictionary, and its preview.
    printf '[reading]\r\nDictionary=%s\r\n' "$(winpath "$unidic")" > "$work/config.ini"
    (cd "$work" && "$native/furigana" --dictionary unidic --preview "$in/literary.txt") > "$root/unidic.preview.expected"
    run_cli 2 --preview "$(winpath "$in/literary.txt")"
    cli_result "furigana.exe --preview with config.ini's Dictionary" "$root/cli2.out" "$root/cli2.err" \
      "$(cat "$root/cli2.status")" "$root/unidic.preview.expected"
    ;;

  console_output)
    # furigana.exe in a console of the Japanese code page (932), as a user
    # on a Japanese Windows runs it: the text reaches the console as
    # characters (WriteConsoleW), not as UTF-8 bytes that code page 932
    # would show as other characters. Wine's console is a terminal here.
    printf '%s' $'漢字を食べる。十分に気をつけて。\r\n' > "$in/console.txt"
    (cd "$work" && "$native/furigana" --format aozora "$in/console.txt") | tr -d '\r' > "$root/console.expected"
    [ -s "$root/console.expected" ] || fail "the native command wrote nothing"
    # cmd takes the line as it is: the paths, blank-free, need no quotes.
    line="chcp 932 >nul & $(winpath "$FURIGANA_WINDOWS_BIN/furigana.exe") --format aozora $(winpath "$in/console.txt")"
    (cd "$work" && timeout 120 script -qec "$(printf '%q ' "$wine" cmd /c "$line")" /dev/null) \
      > "$root/console.raw" 2>&1 || fail "furigana.exe in a console did not end well"
    # The terminal's own sequences and line ends left out.
    sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g; s/\r//g' "$root/console.raw" | grep -v '^$' > "$root/console.out" || true
    grep -qxF "$(cat "$root/console.expected")" "$root/console.out" ||
      fail "the console shows $(cat "$root/console.out"), not $(cat "$root/console.expected")"
    # Redirected, the same program writes the bytes (UTF-8).
    run_cli 1 --format aozora "$(winpath "$in/console.txt")"
    tr -d '\r' < "$root/cli1.out" | cmp -s - "$root/console.expected" || fail "redirected output is not the UTF-8 text"
    ;;

  package)
    # The zip as a user gets it: unzipped anywhere, the server started in
    # another directory, furigana.exe run on a file.
    if [ ! -f "$FURIGANA_WINDOWS_ZIP" ]; then
      echo "no $FURIGANA_WINDOWS_ZIP (scripts/test-windows makes it): skipped"
      exit 77
    fi
    (cd "$root" && cmake -E tar xf "$FURIGANA_WINDOWS_ZIP")
    pkg=$root/furigana-windows-x86_64
    for f in furigana.exe furigana-server.exe README-windows.txt dic/ipadic/sys.dic dic/ipadic/dicrc; do
      [ -f "$pkg/$f" ] || fail "the package has no $f"
    done
    # UniDic is the user's to fetch (README.md, UniDic), not shipped.
    [ ! -e "$pkg/dic/unidic" ] || fail "the package holds dic/unidic"
    server=$pkg/furigana-server.exe
    step window 2
    start_server s1
    step ready s1
    request k "$in/kanji.sjis"
    step close
    step wait s1
    run_host
    expect_answer k "$in/kanji.sjis"
    expect s1.status 0
    native_results "$in/paragraph.sjis" p
    for form in text html; do
      flags=(--reading "$mode" --encoding shift_jis)
      [ -f "$work/config.ini" ] && flags+=(--config "$(winpath "$work/config.ini")")
      [ $form = text ] || flags+=(--preview)
      "$wine" "$pkg/furigana.exe" "${flags[@]}" "$(winpath "$in/paragraph.sjis")" \
        </dev/null >"$root/p.cli.$form" 2>"$root/p.cli.$form.err" || fail "furigana.exe ($form) failed"
    done
    same_bytes "furigana.exe" "$root/p.cli.text" "$root/p.edit1.expected"
    same_bytes "furigana.exe --preview" "$root/p.cli.html" "$root/p.edit2.expected"
    ;;

  epub_book)
    # A book annotated by furigana.exe is the native command's book byte for
    # byte: the same libzip, zlib and expat, built for Windows from the
    # same Debian sources, the chapters annotated the same.
    if ! "$native/furigana" --help 2>/dev/null | grep -q -- '--input'; then
      echo "the command has no --input option yet (books come with it): skipped"
      exit 77
    fi
    for book in epub2 epub3; do
      cp "$here/../data/documents/$book.epub" "$in/$book.epub"
      (cd "$work" && "$native/furigana" --input epub "$in/$book.epub" -o "$root/$book.native.epub") ||
        fail "the native command did not annotate $book.epub"
      run_cli "$book" --input epub "$(winpath "$in/$book.epub")" -o "$(winpath "$root/$book.exe.epub")"
      [ "$(cat "$root/cli$book.status")" = 0 ] || fail "furigana.exe ended with $(cat "$root/cli$book.status") on $book.epub: $(cat "$root/cli$book.err")"
      cmp -s "$root/$book.native.epub" "$root/$book.exe.epub" ||
        fail "furigana.exe's $book.epub is not the native command's"
      chapter() { python3 -c 'import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read("OEBPS/Text/ch1.xhtml"))' "$1"; }
      [ "$(chapter "$in/$book.epub")" != "$(chapter "$root/$book.exe.epub")" ] ||
        fail "furigana.exe left the first chapter of $book.epub as it was"
    done
    # A broken book: an error naming it, and no book written.
    printf 'not a book' > "$in/broken.epub"
    run_cli broken --input epub "$(winpath "$in/broken.epub")" -o "$(winpath "$root/broken.out.epub")"
    [ "$(cat "$root/clibroken.status")" != 0 ] || fail "furigana.exe took a broken book"
    [ ! -e "$root/broken.out.epub" ] || fail "furigana.exe wrote a book for a broken one"
    grep -q "ZIP" "$root/clibroken.err" || fail "furigana.exe did not say why: $(cat "$root/clibroken.err")"
    ;;

  *)
    echo "scenario: no scenario $name" >&2
    exit 2
    ;;
esac

if [ "$failures" -ne 0 ]; then
  echo "$name: $failures check(s) failed; files in $root"
  exit 1
fi
echo "$name: passed"
