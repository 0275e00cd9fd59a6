#!/usr/bin/env bash
# End-to-end run of the host stand-in: render with a factory preset and a
# parameter, save the state, restore it in a second run, and refuse bad input.
set -euo pipefail
host=${1:?path to quor_host}
work=$(mktemp -d /tmp/quor-host-test-XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
unset XDG_CONFIG_HOME
mkdir -p "$HOME"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$host" --seconds 0.3 --block 100 --preset "Factory/Warm Vox" --out "$work/a.wav" --save-state "$work/a.state" tubeMix=40 > "$work/a.log"
[ -s "$work/a.wav" ] || fail "no WAV written"
[ -s "$work/a.state" ] || fail "no state written"
head -c 4 "$work/a.state" | grep -q "VC2!" || fail "state is not the framework's binary XML"
grep -q "output level" "$work/a.log" || fail "levels not printed"

"$host" --in "$work/a.wav" --load-state "$work/a.state" --out "$work/b.wav" --save-state "$work/b.state" > "$work/b.log"
[ -s "$work/b.wav" ] || fail "second render wrote nothing"
cmp -s "$work/a.state" "$work/b.state" || fail "the restored state did not carry over unchanged"

set +e
"$host" --block > /dev/null 2>&1; [ $? -eq 2 ] || fail "a missing option value must be refused"
"$host" noSuchParameter=1 --seconds 0.1 > /dev/null 2>&1; [ $? -eq 1 ] || fail "an unknown parameter must be refused"
"$host" --preset "../../etc/passwd" --seconds 0.1 > /dev/null 2>&1; [ $? -eq 1 ] || fail "a preset outside the presets folder must be refused"
"$host" --load-state "$work/missing.state" --seconds 0.1 > /dev/null 2>&1; [ $? -eq 1 ] || fail "a missing state file must be refused"
echo "host stand-in: all checks passed"
