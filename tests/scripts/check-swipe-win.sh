#!/bin/sh
# A challenge played to its win in the headless game: the hint's steps of vexlo-tools swipe build,
# replayed as a script, send the first car out along the exit roads and past the scanner: one road
# entry, one scanner pass, the win of the level and its dialog, no loss; on a timed hard challenge
# the countdown shows nothing more once the car is on its road.
# Usage: check-swipe-win.sh VEXLO_TOOLS
tools="$1"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
strip() { sed -E 's/^\[[0-9.]+\] //'; }

# play DIFFICULTY INDEX: the build's hint steps as swipes 1.5 s apart, then 8 s; prints the run.
play() {
  hints=$(${VEXLO_EMULATOR} "$tools" swipe build "challenge-$1" "$2" --data-dir "$dir/d$1$2") || fail "$1 $2 build exited $?"
  printf '%s\n' "$hints" | sed -n 's/^hint \([^ ]*\) \([a-z]*\)$/swipe \1 \2\nwait 1.5/p' > "$dir/s$1$2.txt"
  [ -s "$dir/s$1$2.txt" ] || fail "$1 $2: no hint lines"
  echo "wait 8" >> "$dir/s$1$2.txt"
  ${VEXLO_EMULATOR} "$tools" swipe build "challenge-$1" "$2" --data-dir "$dir/p$1$2" --script "$dir/s$1$2.txt" ||
    fail "$1 $2 play exited $?"
}

# check RUN INDEX: the win lines once each and in order, and no loss.
check() {
  seen=$(printf '%s\n' "$1" | strip | grep -E '^(board road |board scanner |level win |level lose |dialog show WinDialog)' |
         sed -E 's/^(board road|board scanner) .*/\1/')
  expected=$(printf 'board road\nboard scanner\nlevel win Escapse %s\ndialog show WinDialog' "$2")
  [ "$seen" = "$expected" ] || fail "challenge $2: the win lines were
$seen"
}

normal=$(play normal 3)
check "$normal" 3
hard=$(play hard 5)
check "$hard" 5
printf '%s\n' "$hard" | strip | sed -n '/^board road /,$p' | grep -q '^hud challengeTimeLeftText' &&
  fail "challenge-hard 5: the countdown ran on after the road entry"
echo "swipe win: ok"
