#!/usr/bin/env bash
# A fresh install of the game in its window, 540x1200, on the scripted first bus-out level: the
# script waits 8 s of game frames, writes the board's PNG and quits; the window tests then replay
# the same boot and script without a window to check the PNG against the cars they find.
#   check-busout-board.sh XVFB_RUN VEXLO TEST_WINDOW
set -euo pipefail
xvfb=$1; vexlo=$2; checker=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'wait 8\nscreenshot %s\nquit\n' "$dir/board.png" > "$dir/script.txt"
"$xvfb" -a -s "-screen 0 1280x1024x24" "$vexlo" --data-dir "$dir/data" --screen 540x1200 --script "$dir/script.txt" \
  > "$dir/out" || { echo "vexlo failed"; tail "$dir/out"; exit 1; }
grep -q '^\[[0-9.]*\] level start BusOut 0$' "$dir/out" || { echo "the first bus-out level never started"; cat "$dir/out"; exit 1; }
[ -s "$dir/board.png" ] || { echo "no screenshot written"; tail "$dir/out"; exit 1; }
VEXLO_BUSOUT_SHOT="$dir/board.png" VEXLO_BUSOUT_SCRIPT="$dir/script.txt" "$checker" --gtest_filter=BusOutBoard.*
