#!/usr/bin/env bash
# The main job: set up, build, and render the generated test signal through the
# plug-in binary's entry points with a factory preset, writing out/render.wav
# and printing levels.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
BUILD_TARGETS="quor_host Quorlithar" bash "$root/scripts/build.sh" build Release none
mkdir -p "$root/out"
# The preset store lives below HOME; render with a project-local home so the
# job leaves the user's own folders alone.
export HOME="$root/out/home"
unset XDG_CONFIG_HOME
mkdir -p "$HOME"
"$root/build/tools/host/quor_host" --plugin "$root/build/plugin/Quorlithar.so" --preset "Factory/Warm Vox" --seconds 4 --out "$root/out/render.wav" \
  --save-state "$root/out/render.state" "$@"
