#!/usr/bin/env bash
# Configures and builds one build folder.
#   scripts/build.sh DIR [BUILD_TYPE] [SANITIZER] [extra cmake arguments...]
# SANITIZER is "address" (ASan + UBSan), "thread" or "none". BUILD_TARGETS, when
# set, names the targets to build instead of all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:?build folder}
type=${2:-Release}
sanitizer=${3:-none}
shift $(( $# < 3 ? $# : 3 ))
[ "$sanitizer" = none ] && sanitizer=""
cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE="$type" -DQUOR_SANITIZE="$sanitizer" "$@" >/dev/null
targets=()
for t in ${BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$root/$dir" -j"$(nproc)" "${targets[@]}"
