#!/usr/bin/env bash
# End-to-end runs of the host stand-in: a render with a factory preset and a
# parameter whose state carries over into a second run, then a table of
# invocations, each with the exit code and the message it must give, and
# writes that fail on a full disk (a small file-size limit) leaving the
# previous output and state files as they were, or that would replace what is
# not a regular file, leaving it as it was. Given the plug-in binary too, the
# same renders through its entry points. Every FIFO, link and device node is
# made inside this run's own temporary folder; no system file is ever a
# target. A FIFO given as the plug-in would block a loader that opened it: the
# CTest time-out fails that case rather than hanging.
set -uo pipefail
host=$(realpath "${1:?path to quor_host}")
plugin=$(realpath "${2:?path to the plug-in binary}")
work=$(mktemp -d /tmp/quor-host-test-XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
unset XDG_CONFIG_HOME
mkdir -p "$HOME"
cd "$work" || exit 1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# check EXIT MESSAGE ARGS...: runs the host and expects that exit code and a
# line of output containing MESSAGE. With FILE_LIMIT_KB set, the host runs
# under that file-size limit.
check() {
  local expected=$1 message=$2
  shift 2
  if [ -n "${FILE_LIMIT_KB:-}" ]; then
    (ulimit -f "$FILE_LIMIT_KB"; exec "$host" "$@") > "$work/out.log" 2>&1
  else
    "$host" "$@" > "$work/out.log" 2>&1
  fi
  local code=$?
  if [ "$code" -ne "$expected" ] || ! grep -qF -- "$message" "$work/out.log"; then
    fail "quor_host $* -> exit $code, expected $expected with '$message'; output:"
    sed 's/^/    /' "$work/out.log" >&2
  else
    printf '  ok  exit %d  %-60s %s\n' "$code" "$*" "$message"
  fi
}

# The round trip.
check 0 "saved state to" --seconds 0.3 --block 100 --preset "Factory/Warm Vox" --out a.wav --save-state a.state tubeMix=40
head -c 4 a.state | grep -q "VC2!" || fail "state is not the framework's binary XML"
head -c 4 a.wav | grep -q "RIFF" || fail "no WAV written"
check 0 "wrote" --in a.wav --load-state a.state --out b.wav --save-state b.state
cmp -s a.state b.state || fail "the restored state did not carry over unchanged"
check 0 "output level (whole render)" --in a.wav --block 4096

# le32 N: N as four little-endian bytes.
le32() { printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"; }
# le16 N: N as two little-endian bytes.
le16() { printf "$(printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)))"; }
# wav FILE FORMAT BITS CHANNELS BYTES_PER_FRAME: a 48 kHz WAV of 4800 silent
# frames with that format tag (1 PCM, 3 floating point) and sample size.
wav() {
  local data=$(($5 * 4800))
  { printf 'RIFF'; le32 $((36 + data)); printf 'WAVEfmt '; le32 16; le16 "$2"; le16 "$4"; le32 48000
    le32 $((48000 * $5)); le16 "$5"; le16 "$3"; printf 'data'; le32 "$data"; head -c "$data" /dev/zero; } > "$1"
}
# Byte offset of a.wav's first sample (after the "data" chunk header).
samples=$(( $(grep -obUa data a.wav | head -1 | cut -d: -f1) + 8 ))

# Hostile files.
mkfifo fifo.wav fifo.state
printf 'not a state at all' > text.state
{ printf 'VC2!'; le32 70000; printf '%70000s' ''; printf '\0'; } > huge.state
head -c 3000 a.wav > truncated.wav
printf 'RIFF' > tiny.wav
# A second data chunk that declares 4 MB, inside the RIFF chunk's own size:
# the framework would play it, as silence.
cp a.wav twodata.wav
{ printf 'data'; le32 4000000; head -c 16 /dev/zero; } >> twodata.wav
le32 $(( $(stat -c %s twodata.wav) - 8 )) | dd of=twodata.wav bs=1 seek=4 conv=notrunc status=none
# Bytes after the RIFF form that look like a second data chunk, running past
# the end of the file: the framework never reads past the form.
cp a.wav afterform.wav
{ printf 'data'; le32 4000000; head -c 16 /dev/zero; } >> afterform.wav
# The sample formats the framework reads, and some it would misread.
for format in "1 8 2 2" "1 16 2 4" "1 24 2 6" "1 32 2 8" "3 32 2 8" "1 12 2 4" "1 20 1 3" "3 16 2 4" "3 24 1 3"; do
  set -- $format
  wav "fmt-$1-$2.wav" "$1" "$2" "$3" "$4"
done
# A NaN and an infinity among the samples, which a full bypass passes through.
cp a.wav nan.wav
printf '\x00\x00\xc0\x7f\x00\x00\x80\x7f' | dd of=nan.wav bs=1 seek=$((samples + 400)) conv=notrunc status=none
# A preset that exists but cannot be read.
head -c 2000 /dev/urandom > "$HOME/.config/Qelvox/QUOR/Presets/User/Broken.qel"
# A preset file over the 64 KB bound, otherwise a preset.
{ printf '<QuorlitharParamsV2><PARAM id="tubeMix" value="40"/>'; head -c 70000 /dev/zero | tr '\0' ' '; printf '</QuorlitharParamsV2>'; } \
  > "$HOME/.config/Qelvox/QUOR/Presets/User/Huge.qel"

check 2 "needs a value" --block
check 2 "expected a whole number of samples from 1 to 65536" --block 0.5
check 2 "expected a whole number of samples from 1 to 65536" --block 1e3
check 2 "expected a whole number of samples from 1 to 65536" --block 3000000000
check 2 "expected a whole number of samples from 1 to 65536" --block 0
check 2 "expected a sample rate from 8000 to 384000 Hz" --rate 0.5
check 2 "expected a sample rate from 8000 to 384000 Hz" --rate 48k
check 2 "expected a length from 0.001 to 600 seconds" --seconds 1e9
check 2 "expected a length from 0.001 to 600 seconds" --seconds -1
check 2 "expected 1 or 2" --channels 3
check 2 "is not a plain number" tubeMix=e
check 2 "is not a plain number" tubeMix=1-2
check 2 "is not a plain number" tubeMix=
check 2 "not an option or id=value" tubeMix
check 2 "unknown option --bogus" --bogus 1
check 2 "--block is given twice" --block 64 --block 128
check 2 "--preset and --load-state both set every parameter" --preset "Factory/Default" --load-state a.state
check 2 "--seconds describes the generated signal and cannot be used with --in" --in a.wav --seconds 1
check 1 "unknown parameter noSuchParameter" noSuchParameter=1 --seconds 0.1
check 1 "tubeMix=150 is outside its range" tubeMix=150 --seconds 0.1
check 1 "clipMode=1.5 is outside its range: a whole number 0 to 2" clipMode=1.5 --seconds 0.1
check 1 "no preset ../../etc/passwd below" --preset "../../etc/passwd" --seconds 0.1
check 1 "no such file" --in missing.wav
check 1 "no such file (or not a regular file)" --in fifo.wav
check 1 "not a WAV file this host reads" --in tiny.wav
check 1 "the WAV file is truncated" --in truncated.wav
check 1 "the WAV file holds more than one data chunk" --in twodata.wav
check 0 "rendered 14400 samples" --in afterform.wav
for bits in 8 16 24 32; do
  check 0 "rendered 4800 samples x 2 channels" --in "fmt-1-$bits.wav"
done
check 0 "rendered 4800 samples x 2 channels" --in fmt-3-32.wav
check 1 "the WAV file's samples are 12-bit PCM; this host reads 8-, 16-, 24- or 32-bit PCM and 32-bit floating point" --in fmt-1-12.wav
check 1 "the WAV file's samples are 20-bit PCM" --in fmt-1-20.wav
check 1 "the WAV file's samples are 16-bit floating point" --in fmt-3-16.wav
check 1 "the WAV file's samples are 24-bit floating point" --in fmt-3-24.wav
check 0 "2 non-finite samples (NaN or infinity)" --in nan.wav bypassOn=1
check 1 "could not read the preset User/Broken" --preset "User/Broken" --seconds 0.1 --save-state broken.state
[ -e broken.state ] && fail "a preset that could not be read still gave a saved state"
check 1 "its text is over the 64 KB a preset file may hold" --preset "User/Huge" --seconds 0.1
check 1 "cannot read state file" --load-state missing.state --seconds 0.1
check 1 "cannot read state file" --load-state /dev/zero --seconds 0.1
check 1 "cannot read state file" --load-state fifo.state --seconds 0.1
check 1 "not a saved state" --load-state text.state --seconds 0.1
check 1 "its text over the 64 KB a state may hold" --load-state huge.state --seconds 0.1
check 0 "warning: the output exceeds full scale" --seconds 0.2 inputGain=24 outputGain=24 clipMode=0

# A full disk, simulated by a file-size limit far below the new files' size:
# each write fails with a message and the previous file stays as it was.
cp a.wav keep.wav
cp a.state keep.state
FILE_LIMIT_KB=1 check 1 "cannot write" --seconds 1 --out a.wav
cmp -s a.wav keep.wav || fail "a failed WAV write changed the previous file"
FILE_LIMIT_KB=1 check 1 "cannot write state file" --seconds 0.1 --save-state a.state tubeMix=70
cmp -s a.state keep.state || fail "a failed state write changed the previous file"
ls "$work" | grep -q '^\.\?a.*temp' && fail "a temporary file was left behind"

# Targets that are not regular files are refused before anything is rendered
# and left as they were: a FIFO, a folder, a link to a FIFO, and a character
# device like the system's null device when one can be made (as root, in CI).
# Named .png so that --snapshot takes them too.
mkfifo fifo.png
mkdir folder.png
ln -s fifo.png link.png
ln -s nowhere.png dangling.png
targets="fifo.png folder.png link.png dangling.png"
mknod node.png c 1 3 2> /dev/null && targets="$targets node.png"
for target in $targets; do
  for option in --out --save-state --snapshot; do
    check 1 "is not a regular file" --seconds 0.1 "$option" "$target"
  done
done
[ -p fifo.png ] && [ -d folder.png ] && [ -L link.png ] && [ -p link.png ] && [ -L dangling.png ] && [ ! -e nowhere.png ] \
  || fail "a target that is not a regular file was replaced"

# A link to a regular file, directly or through a second link, is written
# through: the file it names gets the new content and the links stay.
for option in --out --save-state --snapshot; do
  printf 'old' > "real$option.png"
  ln -s "real$option.png" "link$option.png"
  ln -s "link$option.png" "chain$option.png"
  for target in "link$option.png" "chain$option.png"; do
    printf 'old' > "real$option.png"
    check 0 "real$option.png" --seconds 0.1 "$option" "$target"
    [ -L "$target" ] && [ -f "real$option.png" ] && [ "$(head -c 3 "real$option.png")" != old ] \
      || fail "$option $target did not write through the link to the file it names"
  done
done
[ ! -e node.png ] || [ -c node.png ] || fail "the device node was replaced"

# A user folder linked to the presets root, or to the folder above it: a user
# preset keeps its name and content over three runs and opens by its path
# each time.
for target in . ..; do
  linked=$(mktemp -d "$work/linked-home-XXXXXX")
  presets="$linked/.config/Qelvox/QUOR/Presets"
  mkdir -p "$presets/Factory"
  ln -s "$(realpath "$presets/$target")" "$presets/User"
  cp "$HOME/.config/Qelvox/QUOR/Presets/Factory/Warm Vox.qel" "$presets/User/Mine.qel"
  for run in 1 2 3; do
    rm -f linked.state
    HOME="$linked" check 0 "saved state to" --seconds 0.1 --preset "User/Mine" --save-state linked.state
    grep -aqsF 'slotAPath="User/Mine"' linked.state || fail "User linked to $target: run $run did not open User/Mine"
  done
  cmp -s "$presets/User/Mine.qel" "$HOME/.config/Qelvox/QUOR/Presets/Factory/Warm Vox.qel" \
    && [ -z "$(find -L "$presets/User/" -maxdepth 1 -name 'Mine *.qel')" ] \
    || fail "User linked to $target: the runs renamed or changed User/Mine"
done

# Through the plug-in binary: with the default settings it renders what the
# processor renders, its state carries over to the processor and back, and
# what the binary cannot take is refused before it is loaded.
check 0 "wrote" --plugin "$plugin" --seconds 0.3 --block 100 --out p.wav
check 0 "wrote" --seconds 0.3 --block 100 --out d.wav
cmp -s p.wav d.wav || fail "the plug-in and the processor rendered the default settings differently"
check 0 "saved state to" --plugin "$plugin" --in a.wav --load-state a.state --save-state p.state clipMode=2
check 0 "saved state to" --in a.wav --load-state p.state --save-state d.state
cmp -s p.state d.state || fail "the plug-in's state did not carry over to the processor unchanged"
check 0 "saved state to" --plugin "$plugin" --seconds 0.1 --preset "Factory/Tape Crunch" --save-state q.state
grep -aqF 'slotAPath="Factory/Tape Crunch"' q.state || fail "the preset did not reach the plug-in"
check 2 "the plug-in takes at most 1024 samples per call" --plugin "$plugin" --block 2048
check 2 "leave out --plugin" --plugin "$plugin" --snapshot x.png
check 1 "cannot load" --plugin missing.so --seconds 0.1
check 1 "cannot load" --plugin text.state --seconds 0.1
check 1 "not a regular file" --plugin fifo.wav --seconds 0.1
check 1 "could not read the preset User/Broken" --plugin "$plugin" --preset "User/Broken" --seconds 0.1
check 1 "its text is over the 64 KB a preset file may hold" --plugin "$plugin" --preset "User/Huge" --seconds 0.1
check 1 "is not a regular file" --plugin "$plugin" --seconds 0.1 --out fifo.png
[ -p fifo.png ] || fail "the plug-in run replaced a FIFO"
check 1 "tubeMix=150 is outside its range" --plugin "$plugin" tubeMix=150 --seconds 0.1

# What the plug-in accepts it writes back: a preset whose root carries a
# 48 KB attribute plays as its parameters say, in both modes, and its state
# reopens and saves to the same bytes; a state it could not write back is
# refused with the reason.
presets="$HOME/.config/Qelvox/QUOR/Presets"
sed -e "s/<QuorlitharParamsV2>/<QuorlitharParamsV2 z='$(printf '%49152s' '' | tr ' ' a)'>/" \
  -e 's/id="tubeMix" value="[^"]*"/id="tubeMix" value="40.0"/' "$presets/Factory/Default.qel" > "$presets/User/Big.qel"
grep -q "z='aaa" "$presets/User/Big.qel" || fail "the preset with a large root attribute was not made"
check 0 "wrote" --seconds 0.1 --preset "Factory/Default" --out tube40.wav tubeMix=40
for mode in "" "--plugin $plugin"; do
  rm -f big.state big2.state
  check 0 "saved state to" $mode --seconds 0.1 --preset "User/Big" --out big.wav --save-state big.state
  cmp -s big.wav tube40.wav || fail "${mode:-processor}: the preset with a large root attribute did not play its settings"
  check 0 "saved state to" $mode --seconds 0.1 --load-state big.state --save-state big2.state
  cmp -s big.state big2.state || fail "${mode:-processor}: its state did not reopen to the same bytes"
done
longpath="<QuorlitharState><PRESET_META slotAPath=\"$(printf '%4097s' '' | tr ' ' x)\"/></QuorlitharState>"
{ printf 'VC2!'; le32 ${#longpath}; printf '%s' "$longpath"; printf '\0'; } > longpath.state
check 1 "slot A's preset path is over 4096 bytes of UTF-8" --load-state longpath.state --seconds 0.1
check 1 "slot A's preset path is over 4096 bytes of UTF-8" --plugin "$plugin" --load-state longpath.state --seconds 0.1

[ "$failures" -eq 0 ] && echo "host stand-in: all checks passed"
exit $((failures > 0))
