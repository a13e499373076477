#!/usr/bin/env bash
# The scripted swipe-board player in a window, from a copy of the challenge fixture: it wins the
# first challenges, writes challenge 3's board as a PNG once its cars have popped in and stops; the
# window tests then check the PNG against the cars it printed. SIZE sets the window (WxH); without
# it the default screen is fitted to the display.
#   check-challenge-board.sh XVFB_RUN VEXLO_TOOLS TEST_WINDOW PROFILE_DIR [SIZE]
set -euo pipefail
xvfb=$1; tools=$2; checker=$3; profile=$4
screen=(); [ -z "${5:-}" ] || screen=(--screen "$5")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp -r "$profile/." "$dir"
"$xvfb" -a -s "-screen 0 1280x1024x24" "$tools" swipe play --data-dir "$dir" --challenge normal --to 3 --window "${screen[@]}" \
  --screenshot-at 3 "$dir/board.png" > "$dir/out" || { echo "swipe play failed"; tail "$dir/out"; exit 1; }
grep -q '^\[[0-9.]*\] level start Escapse 3$' "$dir/out" || { echo "challenge 3 never started"; tail "$dir/out"; exit 1; }
grep '^shot ' "$dir/out"
VEXLO_CHALLENGE_SHOT="$dir/board.png" VEXLO_CHALLENGE_LINES="$dir/out" "$checker" --gtest_filter=ChallengeBoard.*
