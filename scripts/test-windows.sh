#!/usr/bin/env bash
# Cross-builds the AAX host-interface library and its tests for 64-bit Windows
# with mingw-w64 and runs the tests under Wine, headless, in a prefix of the
# build folder's own.
#   scripts/test-windows.sh [DIR] [ctest arguments...]     (DIR: build-win)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build-win}
shift $(( $# < 1 ? $# : 1 ))
wine_in_prefix=(bash "$root/scripts/wine-headless.sh" "$root/$dir/wine-prefix")

# The Wine server and Wine's own services outlive the program that starts them.
# Started here, with no terminal or pipe attached, they serve every test; started
# by the first test, they would hold ctest's output pipe open and keep it waiting.
stop_wine() { "${wine_in_prefix[@]}" wineserver -k 2>/dev/null || true; }
mkdir -p "$root/$dir/wine-prefix"
stop_wine # one left by an interrupted run
trap stop_wine EXIT
boot_wine() {
  "${wine_in_prefix[@]}" wineserver -p </dev/null >/dev/null 2>&1 &&
    "${wine_in_prefix[@]}" wine wineboot </dev/null >/dev/null 2>&1
}
started=$(date +%s)
if ! boot_wine; then
  # A prefix whose creation was interrupted never boots again: make it anew.
  echo "The Wine prefix does not start; making it anew"
  stop_wine
  rm -rf "$root/$dir/wine-prefix"
  mkdir -p "$root/$dir/wine-prefix"
  boot_wine || { echo "Wine does not start" >&2; exit 1; }
fi
echo "Wine prefix ready in $(($(date +%s) - started)) s"

bash "$root/scripts/build.sh" "$dir" Release none \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MingwW64.cmake" -DQUOR_LIBRARY_ONLY=ON
cd "$root/$dir"
ctest -j"$(nproc)" "$@"
