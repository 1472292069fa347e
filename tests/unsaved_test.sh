#!/bin/sh
# A progress file that refuses every save to the end of a run, as a disk that
# stays full does: the run says in one line what it could not save, and
# exits 3 rather than 0. The run may grow no file past 32 KiB, and the file
# has 64 KiB pages, so it opens and reads but takes no change.
#   sh tests/unsaved_test.sh GAME STORE_CHURN
set -u
game=$1
churn=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
store="$dir/progress.db"
fail() {
  echo "$1"
  cat "$dir/err" 2>/dev/null
  exit 1
}

printf 'store int Coin 40\nexpect store.Coin == 40\n' > "$dir/make.scenario"
"$game" --headless --store "$store" --scenario "$dir/make.scenario" > /dev/null 2> "$dir/err" ||
  fail "could not make the progress file"
"$churn" --big-pages "$store" || fail "could not rewrite the progress file"

printf 'store int Coin 1040\nexpect store.Coin == 1040\n' > "$dir/change.scenario"
# Plays the change on STORE with files limited to BLOCKS of 512 bytes, and
# sets rc. Ignored, the signal a write past the limit raises leaves the write
# failing as on a full disk; stderr goes through a pipe, which the limit spares.
limited() {
  {
    (trap '' XFSZ; ulimit -f "$2"; exec "$game" --headless --store "$1" \
      --scenario "$dir/change.scenario" > /dev/null)
    echo $? > "$dir/rc"
  } 2>&1 | cat > "$dir/err"
  rc=$(cat "$dir/rc")
}

limited "$store" 64
[ "$rc" -eq 3 ] || fail "the run exited $rc, not 3"
grep -q "could not save Coin before closing" "$dir/err" || fail "no line said what was lost"
[ "$(grep -c "before closing" "$dir/err")" -eq 1 ] || fail "the loss was told more than once"
# The ending hides the level's HUD, and with it the level's warning: it shows
# its own while the last level's records cannot be kept.
cat > "$dir/ending.scenario" <<'EOF'
set MainMenu.levelNo 10
load 2
frames 2
call GameManager.LevelComplete
until GameManager.finalePanel.active == true within 2.1
frames 2
expect #Canvas.shown == false
expect #FinaleCanvas/finalePanel/SaveWarning/Note.shown == true
EOF
{
  (trap '' XFSZ; ulimit -f 64; exec "$game" --headless --store "$store" \
    --scenario "$dir/ending.scenario" > "$dir/out")
  echo $? > "$dir/rc"
} 2>&1 | cat > "$dir/err"
[ "$(cat "$dir/rc")" -eq 3 ] || fail "the ending's run exited $(cat "$dir/rc"), not 3"
grep -q "3 passed, 0 failed" "$dir/out" || fail "the ending hid the refused save: $(cat "$dir/out")"
# A disk that refuses from the start: the game does not start, and says why
# in the system's words rather than SQLite's bare "disk I/O error".
limited "$dir/fresh/progress.db" 0
[ "$rc" -eq 2 ] || fail "a run on a refusing disk exited $rc, not 2"
grep -q "progress store $dir/fresh/progress.db: .*(File too large)" "$dir/err" ||
  fail "the refusal at start did not give the system's reason"
echo "the unsaved change was told in one line, exit 3; the ending showed the warning; the refusal at start gave its reason"
