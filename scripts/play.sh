#!/usr/bin/env bash
# Sets up, builds the game alone (not its tests or benchmarks) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh release switchback
exec ./build/release/switchback "$@"
