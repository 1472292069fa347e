#!/bin/sh
# A recording the disk refuses (here a file-size limit stands in for a full
# disk) fails the run with the system's reason, not a bare "cannot write".
#   sh tests/record_refused_test.sh GAME SCRIPT
set -u
game=$1
script=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
{
  (trap '' XFSZ; ulimit -f 0; exec "$game" --headless --scenario "$script" \
    --record "$dir/run.rec" > /dev/null)
  echo $? > "$dir/rc"
} 2>&1 | cat > "$dir/err"
rc=$(cat "$dir/rc")
if [ "$rc" -ne 2 ] ||
   ! grep -q "the recording could not be written whole: cannot write the recording to $dir/run.rec.part: File too large" "$dir/err"; then
  echo "exit $rc, expected 2 and the reason:"
  cat "$dir/err"
  exit 1
fi
echo "the refused recording gave its reason, exit 2"
