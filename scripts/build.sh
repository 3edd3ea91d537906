#!/usr/bin/env bash
# Installs the missing packages, then builds: build.sh PRESET [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

preset=$1
shift

missing=()
for package in $(grep -v '^#' packages.txt); do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
done
if ((${#missing[@]})); then
    as_root=(env DEBIAN_FRONTEND=noninteractive)
    ((EUID == 0)) || as_root=(sudo "${as_root[@]}")
    "${as_root[@]}" apt-get update
    "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

directory=build
[[ $preset == release ]] || directory=build/$preset
cmake --preset "$preset" --log-level=WARNING >/dev/null
cmake --build "$directory" --parallel "$(nproc)" ${1:+--target "$@"}
