#!/usr/bin/env bash
# A built city in the game's window, 540x1200 or SIZE: the home screen's city button after 8 s of game
# frames, the city after 4 more, its PNG, quit; the window tests then replay the same script on a
# second copy of the folder without a window to check the PNG against the houses they find.
#   check-city-view.sh XVFB_RUN VEXLO TEST_WINDOW CITY_DATA [SIZE]
set -euo pipefail
xvfb=$1; vexlo=$2; checker=$3; data=$4; size=${5:-540x1200}
clock="2027-01-04 10:00:00"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/window" "$dir/replay"
cp -r "$data/." "$dir/window"
cp -r "$data/." "$dir/replay"
printf 'wait 8\ntap UIDialogController/Dialogs/DialogMainMenu/_btnGoCity\nwait 4\nscreenshot %s\nquit\n' "$dir/city.png" \
  > "$dir/script.txt"
"$xvfb" -a -s "-screen 0 1280x1024x24" "$vexlo" --data-dir "$dir/window" --clock "$clock" --screen "$size" \
  --script "$dir/script.txt" > "$dir/out" || { echo "vexlo failed"; tail "$dir/out"; exit 1; }
grep -q '^\[[0-9.]*\] scene load BuildCity 1$' "$dir/out" || { echo "the city never loaded"; tail "$dir/out"; exit 1; }
[ -s "$dir/city.png" ] || { echo "no screenshot written"; tail "$dir/out"; exit 1; }
VEXLO_CITY_SHOT="$dir/city.png" VEXLO_CITY_SCRIPT="$dir/script.txt" VEXLO_CITY_DATA="$dir/replay" VEXLO_CITY_CLOCK="$clock" \
  "$checker" --gtest_filter=CityView.*
