#!/usr/bin/env bash
# Builds the browser version of the game into build/web/ (index.html and the
# files it loads), installing what is missing first: serve that folder over
# http(s) and open index.html.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emscripten runs on the system's node, whose modules live here;
# another node on PATH (as on some machines) would not find them.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
prefix=$(bash scripts/web-deps.sh | tail -n 1)
export SWITCHBACK_WEB_DEPS_PREFIX="$prefix"
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
echo "build-web: the game's page is in build/web/" >&2
