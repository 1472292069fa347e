#!/usr/bin/env bash
# Sets up, builds and runs every test: scripts/test.sh [debug|asan]
# The debug run also builds the browser version and runs its tests in
# headless Chromium (SWITCHBACK_NO_WEB=1 leaves them out).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
bash scripts/setup.sh "$preset"
ctest --preset "$preset" -j "$(nproc)"
if [[ "$preset" == debug && -z "${SWITCHBACK_NO_WEB:-}" ]]; then
  bash scripts/test-web.sh
fi
