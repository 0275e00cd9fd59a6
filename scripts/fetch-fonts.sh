#!/usr/bin/env bash
# Re-fetches the four embedded font files from their npm packages, checks each
# against its known sha256 and installs it under resources/fonts/ with the
# packages' OFL licence texts. The build never runs this: the fonts are kept in
# the repository so that a machine without network builds; this script records
# where they came from and lets anyone check or refresh them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dest="$root/resources/fonts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# package@version | file in the package | installed name | sha256
fonts=(
  "@expo-google-fonts/montserrat@0.4.2|300Light/Montserrat_300Light.ttf|MontserratLight.ttf|963d772c9c44b3c401b257d693ad26006fc7bd54215957d51356b40e36353f84"
  "@expo-google-fonts/montserrat@0.4.2|500Medium/Montserrat_500Medium.ttf|MontserratMedium.ttf|cd161cba3a3cdcf68ad721920fcd164c87e7b7cc9e6bad510278c3fa378d91d2"
  "@expo-google-fonts/montserrat@0.4.2|700Bold/Montserrat_700Bold.ttf|MontserratBold.ttf|7fa93d7daa5c2f881a6727229c211782de6b76008fbd6346b3d7664e8fc83f43"
  "@expo-google-fonts/jost@0.4.2|900Black/Jost_900Black.ttf|JostBlack.ttf|c5af309532d111a8107b68379034994af6f12ae148fee6bdb5bbc379f9e9fbd0"
)
# package@version | installed licence name
licences=(
  "@expo-google-fonts/montserrat@0.4.2|OFL-Montserrat.txt"
  "@expo-google-fonts/jost@0.4.2|OFL-Jost.txt"
)

unpacked_dir() # package@version -> folder holding that package's unpacked files
{
  local dir="$work/$(echo "$1" | tr '/@' '__')"
  if [ ! -d "$dir" ]; then
    mkdir -p "$dir"
    local tarball
    tarball=$(cd "$dir" && npm pack --silent "$1" | tail -n 1)
    tar -xzf "$dir/$tarball" -C "$dir"
  fi
  echo "$dir/package"
}

mkdir -p "$dest"
for entry in "${fonts[@]}"; do
  IFS='|' read -r package file name sum <<< "$entry"
  src="$(unpacked_dir "$package")/$file"
  echo "$sum  $src" | sha256sum --check --quiet
  cp "$src" "$dest/$name"
  echo "$name: $(stat -c %s "$dest/$name") bytes, sha256 ok"
done
for entry in "${licences[@]}"; do
  IFS='|' read -r package name <<< "$entry"
  cp "$(unpacked_dir "$package")/LICENSE_FONT" "$dest/$name"
done
