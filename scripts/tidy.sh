#!/usr/bin/env bash
# Builds for release, then runs clang-tidy over our sources and fails on any finding: tidy.sh [REGEX]
# (the regex picks the files by their full path). VOR_TIDY_JOBS sets how many run at once.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh release
python3 scripts/tidy.py build "$@"
