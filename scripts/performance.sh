#!/usr/bin/env bash
# Measures the game on this machine and writes docs/performance.md: logic and
# physics per frame, the drawn level against a bare clear-and-swap and a fixed
# reference workload on two cores, start to first frame, level load, peak
# memory, a whole 300 s level headless, the 1,000-attempt soak and, where
# the machine has Xvfb and Debian's supertuxkart, the start-up and memory of
# both games to their first menu frame side by side.
#   bash scripts/performance.sh     (builds the release first)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh release >/dev/null
out=docs/performance.md
bench=build/release/bench
two=(taskset -c 0,1 env LP_NUM_THREADS=2 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy)

logic=$("$bench/level_bench" 2>/dev/null | awk '/median/ || /WholeLevel/ || /LevelLoad/')
l3=$("${two[@]}" "$bench/render_bench" 300 3 2>/dev/null)
l8=$("${two[@]}" "$bench/render_bench" 300 8 2>/dev/null)
soak=$(bash scripts/soak.sh 1000)
# The browser build beside the desktop's on the same two cores.
bash scripts/build-web.sh >/dev/null 2>&1
web=$(python3 bench/web_bench.py --cores 0,1 2>/dev/null)
# Beside another desktop game, when the machine has it and Xvfb: both from
# start to their first menu frame in the same 1280x720 X server.
other=/usr/games/supertuxkart
if command -v Xvfb >/dev/null && [[ -x $other ]]; then
  side=$(python3 scripts/first_menu_frame.py switchback build/release/switchback \
           scripts/menu_reached.scenario
         python3 scripts/first_menu_frame.py other "$other")
else
  side="(not measured: this needs Xvfb and Debian's supertuxkart package)"
fi
field() { echo "$1" | awk -v k="$2" 'index($0, k) == 1 { sub(k, ""); print $1 " " $2; exit }'; }

{
  echo "# How fast Switchback runs"
  echo
  echo "Made by \`bash scripts/performance.sh\` on $(date -u +%Y-%m-%d), on $(nproc) cores"
  echo "($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')); the drawn"
  echo "figures on two of them with Mesa's software renderer, 1280x720 offscreen."
  echo "The budgets, where a frame's time and the memory go, and what was tried,"
  echo "are measured by hand in [performance-budgets.md](performance-budgets.md)."
  echo
  echo "## Logic and physics (one core, \`level_bench\`)"
  echo
  echo "A frame of the level with physics, the bus on the autopilot and ten traffic"
  echo "cars, median over five runs of 900 frames; a level loaded from the menu,"
  echo "headless (\`first_ms\`: the first load in the process, which makes the island's"
  echo "land, roads and colliders; the others find them made); then a whole 300 s level."
  echo
  echo '```'
  echo "$logic"
  echo '```'
  echo
  echo "## The picture (two cores, \`render_bench\`)"
  echo
  echo "| | level 3 | level 8 (rain, night) |"
  echo "|---|---|---|"
  for k in "first frame" "level load" "menu frame"; do
    echo "| $k | $(field "$l3" "$k") | $(field "$l8" "$k") |"
  done
  echo "| level, game and picture | $(field "$l3" "level 3 frame") | $(field "$l8" "level 8 frame") |"
  echo "| level, picture only | $(field "$l3" "level 3 picture") | $(field "$l8" "level 8 picture") |"
  echo "| level, headlamps on | $(field "$l3" "level 3 lamps on") | $(field "$l8" "level 8 lamps on") |"
  for k in "reference" "bare frame"; do
    echo "| $k | $(field "$l3" "$k") | $(field "$l8" "$k") |"
  done
  echo "| peak RSS, at the quality picked | $(field "$l3" "peak RSS ") | $(field "$l8" "peak RSS ") |"
  echo "| peak RSS, after all three | $(field "$l3" "peak RSS, all") | $(field "$l8" "peak RSS, all") |"
  echo
  echo "The reference draws 2,000 lit boxes in one call and 200 sprites; the bare"
  echo "frame only clears and swaps, which is what the window and driver cost."
  echo "(Headlamps show, and cost, only under a night sky, so level 3's row is the"
  echo "daylight picture again.) The level is measured as it is driven, after its"
  echo "first pop-up is closed, by a player who has seen the keys' note before."
  echo "The peak memory is the game's (no sound: the bench opens no sound device),"
  echo "first as a player meets it at the quality picked, then after the level was"
  echo "also drawn at the other two qualities."
  echo
  echo "## The picture at each graphics quality (two cores, \`render_bench\`)"
  echo
  echo "The level's picture at each quality the settings offer, in the same runs as"
  echo "the table above, beside the reference workload of the same run; level 8 at"
  echo "night in the rain with the headlamps on. The quality this machine picks for"
  echo "itself is the one the menu's first frames call for (\`quality picked\`); the"
  echo "table above was drawn at it."
  echo
  picked() { echo "$1" | awk '/^quality picked/ { print $3; exit }'; }
  echo "| | low | medium | high | reference | picked |"
  echo "|---|---|---|---|---|---|"
  for n in 3 8; do
    l=$l3; [[ $n == 8 ]] && l=$l8
    echo "| level $n | $(field "$l" "level $n low") | $(field "$l" "level $n medium") |" \
         "$(field "$l" "level $n high") | $(field "$l" "reference") | $(picked "$l") |"
  done
  echo
  echo "## Beside another desktop game (\`scripts/first_menu_frame.py\`)"
  echo
  echo "Start to the first menu frame and peak memory, each from a fresh home, in"
  echo "one Xvfb server at 1280x720 on all the machine's cores, beside Debian's"
  echo "SuperTuxKart, the desktop game a player would compare it to. This game's"
  echo "menu is up when its script there says so; the other's is taken to be up"
  echo "at its last start-up log line, once it has been quiet for 4 s."
  echo
  echo '```'
  echo "$side"
  echo '```'
  echo
  echo "## In the browser (two cores, \`bench/web_bench.py\`)"
  echo
  echo "The browser build in headless Chromium (its software WebGL) beside the native"
  echo "\`render_bench\`, in one run on the same two cores: the same level scene after"
  echo "its first pop-up, each frame finished before the next; the files a first"
  echo "visit downloads, compressed as a server sends them; the start page opened"
  echo "from a local server with an empty cache, to the game's first frame; and the"
  echo "tab's renderer process at its peak after driving in level 8."
  echo
  echo '```'
  echo "$web"
  echo '```'
  echo
  echo "## A soak (\`scripts/soak.sh\`)"
  echo
  echo '```'
  echo "$soak"
  echo '```'
} > "$out"
echo "wrote $out"
