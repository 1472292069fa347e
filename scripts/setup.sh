#!/usr/bin/env bash
# Installs the Debian packages that are missing (and only those), then
# configures and builds one CMake preset, or only some of its targets:
#   scripts/setup.sh [debug|release|asan] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
targets=("${@:2}")

bash scripts/install-packages.sh scripts/packages.txt

cmake --preset "$preset" >/dev/null
if ((${#targets[@]})); then
  cmake --build --preset "$preset" -j "$(nproc)" --target "${targets[@]}"
else
  cmake --build --preset "$preset" -j "$(nproc)"
fi
