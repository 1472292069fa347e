#!/bin/sh
# Kills a process that buys and sells on a real progress file at random
# moments (SIGKILL: no handler runs, nothing is closed) and checks after each
# kill that the file holds whole purchases only. ROUNDS kills, 20 by default;
# `sh tests/kill_test.sh BUILD/tests/store_churn 300` is the long run.
set -u
churn=$1
rounds=${2:-20}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
i=0
while [ "$i" -lt "$rounds" ]; do
  file="$dir/progress.db"
  rm -f "$file" "$file"-wal "$file"-shm "$file".lock
  "$churn" --churn "$file" &
  pid=$!
  # Somewhere in the first half second, a different moment each round.
  delay=$(awk -v seed="$i$$" 'BEGIN { srand(seed); printf "%.3f", 0.05 + rand() * 0.45 }')
  sleep "$delay"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null
  if ! "$churn" --check "$file"; then
    echo "round $i: killed after $delay s, the file holds half a purchase"
    exit 1
  fi
  i=$((i + 1))
done
echo "$rounds kills, no purchase cut in half"
