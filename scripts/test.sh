#!/usr/bin/env bash
# Builds and runs every test: under AddressSanitizer + UndefinedBehaviorSanitizer,
# under ThreadSanitizer, the AAX library's tests built for Windows under Wine,
# a short bounded fuzzing run, then the plain build, whose ctest summary closes
# the output.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" || exit 1
export CTEST_OUTPUT_ON_FAILURE=1
status=0

suite() { # name dir type sanitizer ctest-args...
  local name=$1 dir=$2 type=$3 sanitizer=$4
  shift 4
  echo "== $name"
  if ! bash "$root/scripts/build.sh" "$dir" "$type" "$sanitizer" -DQUOR_BUILD_BENCH=OFF; then
    echo "== $name: build failed"
    status=1
    return
  fi
  (cd "$root/$dir" && ctest -j"$(nproc)" "$@") || status=1
}

ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  suite "AddressSanitizer + UndefinedBehaviorSanitizer" build-asan RelWithDebInfo address
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  suite "ThreadSanitizer" build-tsan RelWithDebInfo thread
echo "== AAX library for 64-bit Windows, under Wine"
bash "$root/scripts/test-windows.sh" build-win || status=1
echo "== Fuzzing (libFuzzer, 30 s per target, inputs over 5 s fail)"
bash "$root/scripts/fuzz.sh" 30 || status=1
suite "All tests" build Release none
exit $status
