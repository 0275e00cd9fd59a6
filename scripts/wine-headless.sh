#!/usr/bin/env bash
# Runs a command with Wine set up to run headless in the given prefix:
#   scripts/wine-headless.sh PREFIX wine program.exe [arguments...]
#   scripts/wine-headless.sh PREFIX wineserver -k
# A 64-bit prefix, no display (Wine must never open a window), no debug
# output, and no offer to install Mono or Gecko when the prefix is created.
set -euo pipefail
export WINEPREFIX=${1:?wine prefix}
shift
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
exec "$@"
