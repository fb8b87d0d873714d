#!/usr/bin/env bash
# The page of `furigana --html` in a real browser: Debian's headless
# Chromium lays it out, and a script in a copy of the page checks that the
# text is shown (not size 0) and that every reading sits above its base.
# With a second argument, also renders a page to that PNG file: the page
# of TEXT (a file) when given, else the checked one. The README's picture
# is made so: page_test.sh build/bin/furigana docs/furigana-page.png samples/sample.txt
#
# Then the HTML and XHTML fixtures of tests/data/documents, annotated as
# documents, are checked the same way, laid out horizontally and with
# writing-mode: vertical-rl, where every reading stands to the right of
# its base.
#
# usage: page_test.sh FURIGANA [PNG [TEXT]]   (skipped, status 77, without Chromium)
set -euo pipefail
furigana=$1
png=${2:-}
text=${3:-}
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "page_test: no chromium; skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%s\n' '今日は友達と漢字を勉強しました。' '難しい言葉も、読み方が分かれば怖くない。' '<b>&</b> ' |
  "$furigana" --html > "$work/page.html"
grep -qF '&lt;b&gt;&amp;&lt;/b&gt;' "$work/page.html" || { echo "FAIL: the text's own markup is not escaped"; exit 1; }

# The check writes its verdict into the page, which --dump-dom prints.
check='<script>
window.addEventListener("load", () => {
  const rubies = document.querySelectorAll("ruby");
  let bad = [];
  for (const ruby of rubies) {
    const rt = ruby.querySelector("rt").getBoundingClientRect();
    const range = document.createRange();
    range.selectNodeContents(ruby.firstChild);
    const base = range.getBoundingClientRect();
    if (!(rt.height > 0 && base.height > 0 && base.width > 0)) bad.push("empty " + ruby.textContent);
    // The box of the base holds the whole ascent of its font, into which
    // the reading may reach: the reading starts above the base and ends
    // above its middle.
    else if (!(rt.top < base.top && rt.bottom <= (base.top + base.bottom) / 2)) bad.push("not above " + ruby.textContent);
    else if (rt.right < base.left || rt.left > base.right) bad.push("beside " + ruby.textContent);
  }
  const verdict = rubies.length === 0 ? "no ruby" : bad.length ? bad.join("; ") : "ok " + rubies.length;
  document.body.setAttribute("data-check", verdict);
});
</script>'
printf '%s\n' "$check" > "$work/check.js"
awk -v js="$work/check.js" '/<\/body>/ { while ((getline line < js) > 0) print line } { print }' \
  "$work/page.html" > "$work/check.html"

flags=(--headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$work/profile" --window-size=900,400)
dom=$(timeout 120 "$browser" "${flags[@]}" --virtual-time-budget=5000 --dump-dom "file://$work/check.html" 2>/dev/null)
verdict=$(printf '%s' "$dom" | sed -n 's/.*data-check="\([^"]*\)".*/\1/p' | head -n 1)
echo "page_test: $verdict"
case $verdict in
  "ok "*) ;;
  *) echo "FAIL: the browser's layout: ${verdict:-no verdict}"; exit 1 ;;
esac

# The documents: the check goes in before </body> (in CDATA, for the XML
# parser of an .xhtml file), the vertical copy gets a style that turns the
# whole page.
documents=$(cd "$(dirname "$0")/../data/documents" && pwd)
doc_check='<script>//<![CDATA[
window.addEventListener("load", () => {
  const rubies = document.querySelectorAll("ruby");
  let bad = [];
  for (const ruby of rubies) {
    const vertical = getComputedStyle(ruby).writingMode.startsWith("vertical");
    const rt = ruby.querySelector("rt").getBoundingClientRect();
    const range = document.createRange();
    range.selectNodeContents(ruby.firstChild);
    const base = range.getBoundingClientRect();
    if (!(rt.height > 0 && rt.width > 0 && base.height > 0 && base.width > 0)) bad.push("empty " + ruby.textContent);
    else if (!vertical && !(rt.top < base.top && rt.bottom <= (base.top + base.bottom) / 2)) bad.push("not above " + ruby.textContent);
    else if (!vertical && (rt.right < base.left || rt.left > base.right)) bad.push("beside " + ruby.textContent);
    else if (vertical && !(rt.right > base.right && rt.left >= (base.left + base.right) / 2)) bad.push("not right of " + ruby.textContent);
    else if (vertical && (rt.bottom < base.top || rt.top > base.bottom)) bad.push("above or below " + ruby.textContent);
  }
  const ours = document.querySelectorAll("ruby.furigana").length;
  const verdict = ours === 0 ? "no ruby" : bad.length ? bad.join("; ")
                : "ok " + rubies.length + " " + getComputedStyle(document.body).writingMode;
  document.body.setAttribute("data-check", verdict);
});
//]]></script>'
printf '%s\n' "$doc_check" > "$work/doc_check.js"
vertical_style='<style>html { writing-mode: vertical-rl; }</style>'
for name in page.html chapter.xhtml; do
  ext=${name##*.}
  kind=html
  [ "$ext" = xhtml ] && kind=xhtml
  "$furigana" --input "$kind" "$documents/$name" > "$work/annotated.$ext"
  for mode in horizontal vertical; do
    awk -v js="$work/doc_check.js" -v mode="$mode" -v style="$vertical_style" '
      /<\/head>/ && mode == "vertical" { print style }
      /<\/body>/ { while ((getline line < js) > 0) print line; close(js) }
      { print }' "$work/annotated.$ext" > "$work/check-$mode.$ext"
    dom=$(timeout 120 "$browser" "${flags[@]}" --virtual-time-budget=5000 --dump-dom "file://$work/check-$mode.$ext" 2>/dev/null)
    verdict=$(printf '%s' "$dom" | sed -n 's/.*data-check="\([^"]*\)".*/\1/p' | head -n 1)
    echo "page_test: $name $mode: $verdict"
    want="ok *horizontal-tb"
    [ "$mode" = vertical ] && want="ok *vertical-rl"
    case $verdict in
      $want) ;;
      *) echo "FAIL: the browser's layout of $name ($mode): ${verdict:-no verdict}"; exit 1 ;;
    esac
  done
done

if [ -n "$png" ]; then
  shown=$work/page.html
  if [ -n "$text" ]; then
    shown=$work/shown.html
    "$furigana" --html "$text" > "$shown"
  fi
  timeout 120 "$browser" "${flags[@]/--window-size=900,400/--window-size=900,560}" --screenshot="$png" \
    "file://$shown" >/dev/null 2>&1
  [ -s "$png" ] || { echo "FAIL: no screenshot"; exit 1; }
  echo "page_test: rendered $png"
fi
