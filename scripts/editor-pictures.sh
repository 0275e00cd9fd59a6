#!/usr/bin/env bash
# Renders the README's pictures of the editor into docs/ through the host
# stand-in (no display needed): QUOR, QUORTER with both panels open, CLEAN,
# then the preset browser (open, and with the factory folder folded over a few
# user presets), the A/B popup and the save dialog.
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

# A few user presets and another folder, so the folded browser has rows to show.
presets=$(find "$home" -type d -name Presets -path "*Qelvox*" | head -n 1)
mkdir -p "$presets/User" "$presets/Drums"
for name in "User/Bright Keys" "User/Night Drive" "User/Vocal Air" "User/Warm Glue" "Drums/Room Smash" "Drums/Snare Snap"; do
  cp "$presets/Factory/Default.qel" "$presets/$name.qel"
done
"$host" --seconds 0.2 --snapshot "$root/docs/editor-browser.png" --open browser --preset "Factory/Old Radio" cleanMode=1 >/dev/null
"$host" --seconds 0.2 --snapshot "$root/docs/editor-browser-folded.png" --open browser-folded --preset "User/Warm Glue" >/dev/null
"$host" --seconds 0.2 --snapshot "$root/docs/editor-state-popup.png" --open state-popup --preset "Factory/Drum Bus" cleanMode=2 >/dev/null
"$host" --seconds 0.2 --snapshot "$root/docs/editor-save-dialog.png" --open save-dialog --preset "User/Warm Glue" >/dev/null
ls "$root"/docs/editor-*.png
