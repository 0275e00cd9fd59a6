#!/usr/bin/env bash
# Renders the README's pictures of the editor into docs/ through the host
# stand-in (no display needed): QUOR, QUORTER with both panels open, CLEAN.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
BUILD_TARGETS=quor_host bash "$root/scripts/build.sh" build >/dev/null
host="$root/build/tools/host/quor_host"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$root/docs"
export HOME="$home"
"$host" --seconds 1 --snapshot "$root/docs/editor-quor.png" --preset "Factory/Add Juice To Loops" cleanMode=0 >/dev/null
"$host" --seconds 1 --snapshot "$root/docs/editor-quorter-panels.png" --panels --preset "Factory/Tape Crunch" cleanMode=1 >/dev/null
"$host" --seconds 1 --snapshot "$root/docs/editor-clean.png" --preset "Factory/Drum Bus" cleanMode=2 >/dev/null
ls "$root"/docs/editor-*.png
