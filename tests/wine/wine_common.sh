# Shared by wine_prefix.sh and scenario.sh (sourced): which Wine to run,
# which prefix, and Unix paths as the Windows programs see them.

# Debian 12 has no wine64 on the PATH; its loader runs 64-bit programs
# without the "wine32 is missing" notice of the wine wrapper.
if [ -x /usr/lib/wine/wine64 ]; then
  wine=/usr/lib/wine/wine64
elif command -v wine64 >/dev/null; then
  wine=wine64
else
  wine=wine
fi
if [ -x /usr/lib/wine/wineserver64 ]; then
  wineserver=/usr/lib/wine/wineserver64
else
  wineserver=wineserver
fi

# scripts/test-windows passes a fresh temporary prefix; run by hand, the
# tests use one in the build directory, made afresh by wine_prefix.sh up.
export WINEPREFIX=${WINEPREFIX:-$FURIGANA_DEFAULT_WINEPREFIX}

# Wine's drive Z: is the Unix root.
winpath() {
  local p=$1
  printf 'Z:%s' "${p//\//\\}"
}
