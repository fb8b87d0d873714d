#!/usr/bin/env bash
# The Wine session that the scenarios share. "up": a fresh prefix, set up
# once, and a wineserver that stays between scenarios; "down": end it.
set -euo pipefail
. "$(dirname "$0")/wine_common.sh"

case ${1:-} in
  up)
    if [ -z "${DISPLAY:-}" ]; then
      echo "wine_prefix: no DISPLAY; Edit controls need one. Run the tests under xvfb-run -a" \
           "(scripts/test-windows does)." >&2
      exit 1
    fi
    if [ "$WINEPREFIX" = "$FURIGANA_DEFAULT_WINEPREFIX" ]; then
      "$wineserver" -k 2>/dev/null || true
      rm -rf "$WINEPREFIX"
    elif [ -e "$WINEPREFIX/system.reg" ]; then
      echo "wine_prefix: $WINEPREFIX is not fresh; give an empty directory" >&2
      exit 1
    fi
    mkdir -p "$WINEPREFIX"
    # Persistent, so that it stays between scenarios; started first, or
    # wineboot would start an ordinary one. Neither it nor the processes
    # that wineboot leaves running (explorer, services) may keep CTest's
    # output pipes open, or CTest would wait for them until its timeout.
    "$wineserver" -p </dev/null >/dev/null 2>&1
    # wineboot prints a few harmless complaints (no 32-bit Wine, no RPC
    # service); only its status counts.
    log=$(mktemp)
    trap 'rm -f "$log"' EXIT
    "$wine" wineboot -i </dev/null >"$log" 2>&1 || {
      cat "$log" >&2
      exit 1
    }
    echo "wine_prefix: $WINEPREFIX ready ($("$wine" --version 2>/dev/null))"
    ;;
  down)
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
    if [ "$WINEPREFIX" = "$FURIGANA_DEFAULT_WINEPREFIX" ]; then
      rm -rf "$WINEPREFIX"
    fi
    ;;
  *)
    echo "usage: wine_prefix.sh up|down" >&2
    exit 2
    ;;
esac
