#!/usr/bin/env bash
# The missions screen in the game's window, 540x1200 or SIZE, on a copy of tests/live/data/tasks-55: the
# script opens the "Mission" tab and writes the PNG; the window tests then replay it on another copy
# without a window to check the PNG against the star bar and the rows they find.
#   check-missions.sh XVFB_RUN VEXLO TEST_WINDOW TASKS_DATA [SIZE]
set -euo pipefail
xvfb=$1; vexlo=$2; checker=$3; data=$4; size=${5:-540x1200}
clock="2027-01-06 10:00:00"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/window"
cp -r "$data/." "$dir/window"
printf 'wait 8\ntap UIDialogController/Dialogs/DialogMainMenu/BottomBar/_tabSystem/Mission\nwait 3\nscreenshot %s\nquit\n' \
  "$dir/missions.png" > "$dir/script.txt"
"$xvfb" -a -s "-screen 0 1280x1024x24" "$vexlo" --data-dir "$dir/window" --clock "$clock" --screen "$size" \
  --script "$dir/script.txt" > "$dir/out" || { echo "vexlo failed"; tail "$dir/out"; exit 1; }
grep -q 'dialog show TasksDialog$' "$dir/out" || { echo "the missions screen never showed"; tail "$dir/out"; exit 1; }
[ -s "$dir/missions.png" ] || { echo "no screenshot written"; tail "$dir/out"; exit 1; }
VEXLO_MISSIONS_SHOT="$dir/missions.png" VEXLO_MISSIONS_SCRIPT="$dir/script.txt" VEXLO_MISSIONS_DATA="$data" \
  VEXLO_MISSIONS_CLOCK="$clock" "$checker" --gtest_filter=Missions.*
