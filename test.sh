#!/usr/bin/env bash
# Builds everything and runs the tests; no display is needed. Options go to ctest: ./test.sh -R Session
set -euo pipefail
cd "$(dirname "$0")"

scripts/build.sh release
ctest --test-dir build --parallel "$(nproc)" --output-on-failure --no-tests=error "$@"
