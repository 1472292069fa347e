#!/usr/bin/env bash
# Builds the browser version of the game and runs its tests in headless
# Chromium, installing what is missing first: scripts/test-web.sh [TEST...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh scripts/packages-web-test.txt
bash scripts/build-web.sh
python3 tests/web/run.py --root build/web "$@"
