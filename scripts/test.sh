#!/usr/bin/env bash
# Sets up, builds and runs every test: scripts/test.sh [debug|asan]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
bash scripts/setup.sh "$preset"
ctest --preset "$preset" -j "$(nproc)"
