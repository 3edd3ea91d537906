#!/usr/bin/env bash
# Builds and starts the workstation. Options are passed on: see ./run.sh --help.
set -euo pipefail
root=$(dirname "$0")

"$root/scripts/build.sh" release vor-workstation >&2
exec "$root/build/bin/vor-workstation" "$@"
