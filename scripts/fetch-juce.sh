#!/usr/bin/env bash
# Obtains the JUCE 8 module sources without touching the machine's own apt
# configuration: a private apt setup whose only source is this machine's Debian
# archive with the suite "trixie". Everything lands in .cache/juce (git-ignored)
# and is reused on later runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache="$root/.cache/juce"
modules="$cache/root/usr/share/juce/modules"
if [ -f "$modules/juce_core/juce_core.h" ]; then
  echo "JUCE modules present: $modules"
  exit 0
fi

uri=$(grep -h -E '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}' | grep -v -- '-security' | grep -i debian | head -n1 || true)
if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
  uri=$(grep -E '^deb ' /etc/apt/sources.list | awk '{print $2}' | grep -v -- '-security' | head -n1 || true)
fi
[ -n "$uri" ] || { echo "no Debian archive found in the apt sources" >&2; exit 1; }

apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" "$apt_dir/prefs" "$cache/debs"
echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri trixie main" > "$apt_dir/sources.list"
opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
      -o "Dir::Etc::SourceParts=$apt_dir/parts"
      -o "Dir::Etc::PreferencesParts=$apt_dir/prefs"
      -o "Dir::State::Lists=$apt_dir/lists"
      -o "Dir::Cache=$apt_dir/cache"
      -o "APT::Architecture=amd64")
apt-get "${opts[@]}" -q update >/dev/null
(cd "$cache/debs" && apt-get "${opts[@]}" -q download juce-modules-source juce-modules-source-data)
rm -rf "$cache/root"
for deb in "$cache"/debs/*.deb; do dpkg -x "$deb" "$cache/root"; done
[ -f "$modules/juce_core/juce_core.h" ] || { echo "JUCE modules missing after unpacking" >&2; exit 1; }
grep -m1 -E 'version' "$modules/juce_core/juce_core.h" | head -n1
echo "JUCE modules ready: $modules"
