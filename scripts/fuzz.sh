#!/usr/bin/env bash
# Coverage-guided fuzzing of the scene reader, the scenario parser, the
# progress file's opener, the replay file's reader and the sound-recipe
# reader (libFuzzer, clang):
# builds the `fuzz` preset, replays every input kept in
# tests/fuzz/regressions/, then fuzzes each target for
# SECONDS (default 60) from seeds made of the repository's own files.
#   bash scripts/fuzz.sh [SECONDS]     CI runs it for 20 s; a long run: 3600
# A crash leaves its input in build/fuzz/crashes/: copy it into
# tests/fuzz/regressions/TARGET/ once mended, so that it is replayed for good.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/setup.sh fuzz >/dev/null
bin=build/fuzz/fuzz
work=build/fuzz/work
rm -rf "$work"
mkdir -p "$work"/{scene,script,store,replay,sounds} build/fuzz/crashes

cp content/scenes/*.yaml tests/fixtures/scenes/*.yaml "$work/scene/" 2>/dev/null || true
cp content/sounds/*.yaml "$work/sounds/"
find tests/scenarios -name '*.scenario' -exec cp {} "$work/script/" \;
# A real progress file, made by the game when a build of it is at hand.
for game in build/debug/switchback build/release/switchback; do
  [ -x "$game" ] || continue
  printf 'store int Coin 1040\nstore float volume 0.5\n' > "$work/make.scenario"
  "$game" --headless --store "$work/store/real.db" --scenario "$work/make.scenario" >/dev/null 2>&1 || true
  rm -f "$work"/store/*.lock "$work"/store/*-wal "$work"/store/*-shm
  # A recording of a scenario, as a player's replay file would be.
  "$game" --headless --scenario tests/scenarios/replay/level03_start.scenario \
    --record "$work/replay/level03.rec" >/dev/null 2>&1 || true
  break
done
[ -n "$(ls -A "$work/store")" ] || printf 'SQLite format 3\0' > "$work/store/header"
[ -n "$(ls -A "$work/replay")" ] || printf 'switchback-replay 1 0\nframes\nend 0\nsummary ""\n' > "$work/replay/empty.rec"

status=0
for target in scene script store replay sounds; do
  regressions=tests/fuzz/regressions/$target
  if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    "$bin/fuzz_$target" "$regressions"/* >/dev/null 2>&1 || { echo "fuzz_$target: a kept input crashes again"; status=1; }
  fi
  if ! "$bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="build/fuzz/crashes/$target-" "$work/$target" \
       > "build/fuzz/$target.log" 2>&1; then
    echo "fuzz_$target: found a crash; see build/fuzz/$target.log and build/fuzz/crashes/"
    status=1
  else
    echo "fuzz_$target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "build/fuzz/$target.log" | tail -1), no crash"
  fi
done
exit $status
