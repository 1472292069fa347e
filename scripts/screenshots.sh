#!/usr/bin/env bash
# Remakes the README's screenshots (docs/screenshots/*.png) by playing
# docs/screenshots/screenshots.scenario, a picture of every level by playing
# docs/screenshots/levels/*.scenario, and the pictures at other window sizes
# in docs/screenshots/sized/*.scenario, in an offscreen window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh release
cd docs/screenshots
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  ../../build/release/switchback --size 1280x720 --scenario screenshots.scenario
cd levels
for script in level-*.scenario; do
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    ../../../build/release/switchback --size 1280x720 --scenario "$script"
done
# Other window sizes: each script's first line says its size ("# size: WxH").
cd ../sized
for script in *.scenario; do
  size=$(sed -n '1s/^# size: //p' "$script")
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    ../../../build/release/switchback --size "${size:-1280x720}" --scenario "$script"
done
