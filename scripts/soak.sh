#!/usr/bin/env bash
# A soak: ATTEMPTS level attempts (1,000 by default) in one headless game,
# cycling through failing and restarting, completing and going on, the menu,
# pausing and resuming, the time running out and driving on the autopilot;
# the game's memory is sampled every half second and summed up at the end.
#   bash scripts/soak.sh [ATTEMPTS]   (after a release build)
set -euo pipefail
cd "$(dirname "$0")/.."
attempts=${1:-1000}
bin=build/release/switchback
[ -x "$bin" ] || { echo "build the release first: cmake --preset release && cmake --build --preset release" >&2; exit 2; }
script=$(mktemp --suffix=.scenario)
trap 'rm -f "$script"' EXIT
{
  echo "store int LevelsUnlocked 10"
  # The ending after level 10 has been seen: its completions show the card.
  echo "store int finaleSeen 1"
  for ((i = 0; i < attempts; i++)); do
    level=$((i % 10 + 1))
    echo "set MainMenu.levelNo $level"
    echo "load 2"
    echo "frames 2"
    case $((i % 6)) in
      0) echo "call GameManager.LevelFailed"
         echo "until GameManager.levelFailPanel.active == true within 3"
         echo "click #Canvas/levelFailPanel/RestartButton"
         echo "frames 30" ;;
      1) echo "call GameManager.LevelComplete"
         echo "until GameManager.levelCompletePanel.active == true within 3"
         # The last level has nowhere next to go: back to the menu.
         if [ "$level" -eq 10 ]; then
           echo "click #Canvas/levelCompletePanel/MenuButton"
           echo "until scene.name == \"MainMenu\" within 10"
         else
           echo "click #Canvas/levelCompletePanel/NextButton"
         fi
         echo "frames 30" ;;
      2) echo "call GameManager.LevelFailed"
         echo "until GameManager.levelFailPanel.active == true within 3"
         echo "click #Canvas/levelFailPanel/MenuButton"
         echo "until scene.name == \"MainMenu\" within 10"
         echo "frames 30" ;;
      3) echo "click #Canvas/PauseButton"
         echo "until GameManager.pausePanel.active == true within 5"
         echo "click #Canvas/pausePanel/ResumeButton"
         echo "frames 30" ;;
      4) echo "set TimerTest.timer 0.5"
         echo "until GameManager.levelFailPanel.active == true within 6" ;;
      5) echo "drive on"
         echo "wait 4"
         echo "drive off" ;;
    esac
  done
} > "$script"

"$bin" --headless --scenario "$script" > /tmp/soak-out.txt 2>&1 &
pid=$!
first=0 peak=0 last=0 samples=0
start=$(date +%s)
while kill -0 "$pid" 2>/dev/null; do
  kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
  if [ "${kb:-0}" -gt 0 ]; then
    samples=$((samples + 1))
    [ "$samples" -eq 4 ] && first=$kb  # two seconds in: past the first scene loads
    [ "$kb" -gt "$peak" ] && peak=$kb
    last=$kb
  fi
  sleep 0.5
done
wait "$pid" && status=0 || status=$?
echo "$attempts attempts in $(( $(date +%s) - start )) s, exit $status: $(tail -1 /tmp/soak-out.txt)"
echo "memory: ${first} kB after 2 s, ${last} kB at the end, ${peak} kB at the peak"
