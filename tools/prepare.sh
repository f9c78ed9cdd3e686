#!/usr/bin/env bash
# Installs the packages of packages.txt that are missing, then builds the given targets (all by default) of a preset.
# Usage: tools/prepare.sh PRESET [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
while read -r package; do
  [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
done < <(grep -v -e '^#' -e '^$' packages.txt)

if ((${#missing[@]})); then
  echo "Installing ${missing[*]}"
  as_root=()
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

preset=$1
shift
folder=build
[[ $preset == default ]] || folder=build/$preset
[[ -f $folder/build.ninja ]] || cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)" --target "${@:-all}"
