#!/usr/bin/env bash
# The scripted road-grid player in a window, from a profile at classic index 8: it writes the
# board's PNG once the level is ready and stops; the window tests then check the PNG.
#   check-board-shot.sh XVFB_RUN VEXLO_TOOLS TEST_WINDOW PROFILE_DIR
set -euo pipefail
xvfb=$1; tools=$2; checker=$3; profile=$4
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp -r "$profile/." "$dir"
sed -i 's/"CurrentlevelClassic":0,/"CurrentlevelClassic":8,/' "$dir/UserProfileData"
grep -q '"CurrentlevelClassic":8,' "$dir/UserProfileData" || { echo "profile not moved to classic index 8"; exit 1; }
"$xvfb" -a -s "-screen 0 1280x1024x24" "$tools" roadgrid play --data-dir "$dir" --window \
  --screenshot-at 8 "$dir/board.png" > "$dir/out" || { echo "roadgrid play failed"; tail "$dir/out"; exit 1; }
grep '^shot ' "$dir/out"
VEXLO_BOARD_SHOT="$dir/board.png" VEXLO_BOARD_LINES="$dir/out" "$checker" --gtest_filter=BoardShot.*
