#!/usr/bin/env bash
# Builds the browser version of the game and serves it on this computer:
#   scripts/play-web.sh [--port N] [--host ADDRESS]
# Open the address it prints in a browser. To play on a phone on the same
# network, give --host this computer's address on that network (or 0.0.0.0)
# and open that address on the phone.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh
exec python3 tests/web/server.py build/web --gzip "$@"
