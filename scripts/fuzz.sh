#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) and runs each for a bounded
# time, starting from the seed corpus in tests/fuzz/corpus. A crash, a broken
# property or an input that runs longer than the per-input time-out fails the run.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]     (default 60)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
dir=build-fuzz

CC=clang CXX=clang++ BUILD_TARGETS="quor_preset_fuzz quor_state_fuzz quor_controls_chunk_fuzz" \
  bash "$root/scripts/build.sh" "$dir" RelWithDebInfo address -DQUOR_BUILD_FUZZERS=ON -DQUOR_BUILD_BENCH=OFF

for target in preset state controls_chunk; do
  found="$root/$dir/fuzz-corpus/$target"
  artifacts="$root/$dir/fuzz-artifacts/$target/"
  mkdir -p "$found" "$artifacts"
  echo "== fuzzing $target for ${seconds}s"
  # New inputs go into the first folder; the committed seeds stay untouched.
  "$root/$dir/tests/fuzz/quor_${target}_fuzz" -timeout=5 -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$found" "$root/tests/fuzz/corpus/$target"
done
