#!/usr/bin/env bash
# Measures the workstation with the plug-in on its embedded server, on a generated scheme of N bound
# elements (50000 by default), against what the toolkit alone costs for a diagram of N symbols. Prints a
# table of both, their ratios and the bounds, then one JSON line of every figure.
set -euo pipefail
cd "$(dirname "$0")"

scripts/build.sh release vor-bench vor-floor vor-workstation VorScheme >&2
exec build/bin/vor-bench "${1:-50000}" build/bin/vor-floor
