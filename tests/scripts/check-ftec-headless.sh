#!/bin/sh
# The classic entry with the free-the-emergency switch on plays the variant on the swipe board:
# the switch's line, the variant's own first level, the panel's moves label and the panel shown,
# and no road-grid scene; without the switch the same entry loads the road grid.
# Usage: check-ftec-headless.sh VEXLO
vexlo="$1"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
strip() { sed -E 's/^\[[0-9.]+\] //'; }

profile='{"CurrentBusOutLevel": 3, "CurrentlevelClassic": 4, "IsTutorialBusOutLevel1": true}'
printf 'wait 8\ntap UIDialogController/Dialogs/DialogMainMenu/_btnBusOut\nwait 10\ndump ui\nquit\n' > "$dir/s.txt"

mkdir -p "$dir/on" "$dir/off"
printf '%s\n' "$profile" > "$dir/on/UserProfileData"
printf '%s\n' "$profile" > "$dir/off/UserProfileData"

on=$(${VEXLO_EMULATOR} "$vexlo" --headless --variant ftec --data-dir "$dir/on" --script "$dir/s.txt" | strip) ||
  fail "vexlo --variant ftec exited $?"
printf '%s\n' "$on" | grep -qx 'variant ftec on' || fail "no 'variant ftec on'"
printf '%s\n' "$on" | grep -qx 'level start Classic 0' || fail "no 'level start Classic 0'"
printf '%s\n' "$on" | grep -qx 'hud txtMoveLeft "5 Moves"' || fail "no moves label of the panel"
printf '%s\n' "$on" | grep -q '^scene load GamePlayQZ' && fail "the variant loaded the road grid"
printf '%s\n' "$on" | grep -q '^ui GameUI/safeAreaPanel/_freeTheBusUi active=1 ' || fail "the panel is not shown"

off=$(${VEXLO_EMULATOR} "$vexlo" --headless --data-dir "$dir/off" --script "$dir/s.txt" | strip) || fail "vexlo exited $?"
printf '%s\n' "$off" | grep -qx 'scene load GamePlayQZ' || fail "without the switch the classic entry did not load GamePlayQZ"
printf '%s\n' "$off" | grep -q '^variant ' && fail "a switch was on without --variant"
echo "ftec headless: ok"
