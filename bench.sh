#!/usr/bin/env bash
# Measures the scheme library on N symbols (50000 by default) against what the toolkit alone costs
# for the same diagram, and prints one JSON line: our figures, the yardstick's and their ratios.
set -euo pipefail
cd "$(dirname "$0")"

scripts/build.sh release vor-bench vor-floor >&2
exec build/bin/vor-bench "${1:-50000}" build/bin/vor-floor
