#!/bin/sh
# The two-lane road dialog in the headless game: it opens on the first level the features line names
# for two-lane roads, a tap during its show is ignored, the tap after it closes it once, and a second
# run on the same profile shows it no more. The first tutorial level, tapped in its printed order,
# keeps the hand up and the banner "Tap to release the cars" until its last car, then wins.
# Usage: check-roadgrid-dialog.sh VEXLO_TOOLS ASSETS_DIR
tools="$1"; assets="$2"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

features=$(${VEXLO_EMULATOR} "$tools" levels check "$assets/Levels" | grep '^roadgrid-main features ')
a=$(echo "$features" | awk '{print $4}')
t=$(python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))['levelData']))" "$assets/Levels/RoadGrid/tutorial.json")
case "$a" in '' | *[!0-9]*) fail "no two-lane level in '$features'" ;; esac

close=UIDialogController/Dialogs/TutorialTwoLaneRoadDialog/BtnClose
printf 'wait 0.3\ntap %s\nwait 1.5\ntap %s\nwait 1\n' "$close" "$close" > "$dir/s2.txt"
run() { ${VEXLO_EMULATOR} "$tools" roadgrid build roadgrid-main $((a - t)) --first-time --data-dir "$dir/D" --script "$dir/s2.txt"; }

out=$(run) || fail "first run exited $?"
lines=$(printf '%s\n' "$out" | sed -E 's/^\[[0-9.]+\] //')
printf '%s\n' "$lines" | grep -q -x "dialog show TutorialTwoLaneRoadDialog" || fail "no dialog show"
[ "$(printf '%s\n' "$lines" | grep -c -x "dialog hide TutorialTwoLaneRoadDialog")" = 1 ] || fail "not one dialog hide"
# The hide comes after the second tap, not the first.
order=$(printf '%s\n' "$lines" | grep -e "^input tap " -e "^dialog hide TutorialTwoLaneRoadDialog$" | cut -c1-11 | tr '\n' '|')
[ "$order" = "input tap U|input tap U|dialog hide|" ] || fail "hide not after the second tap: $order"

out=$(run) || fail "second run exited $?"
printf '%s\n' "$out" | grep -q "dialog show TutorialTwoLaneRoadDialog" && fail "the dialog came back on the same profile"
out=$(${VEXLO_EMULATOR} "$tools" roadgrid build roadgrid-tutorial 0 --first-time) || fail "tutorial 0 exited $?"
order=$(printf '%s\n' "$out" | sed -n 's/^order //p')
[ "$order" = "1 2 0" ] || fail "tutorial 0: order '$order'"
{
  echo "wait 1.5"
  for idx in $order; do
    echo "dump ui"
    printf '%s\n' "$out" | awk -v i="$idx" '$1 == "car" && $2 == i { print "tapat " $(NF-1) " " $NF }'
    echo "wait 2.5"
  done
  echo "dump ui"
} > "$dir/t0.txt"
out=$(${VEXLO_EMULATOR} "$tools" roadgrid build roadgrid-tutorial 0 --first-time --script "$dir/t0.txt") ||
  fail "tutorial 0 by script exited $?"
hands=$(printf '%s\n' "$out" | sed -n -E 's/^\[[0-9.]+\] ui GameUI\/_tutorialHandTouch active=([01]) .*/\1/p' | tr -d '\n')
[ "$hands" = 1110 ] || fail "tutorial 0: the hand across the four dumps was '$hands', not up, up, up, down"
printf '%s\n' "$out" | grep -q 'ui GameUI/_tutorialLevel1/Text active=1 .*text="Tap to release the cars"' ||
  fail "tutorial 0: no banner"
printf '%s\n' "$out" | grep -q '\] level win Classic 0$' || fail "tutorial 0: no 'level win Classic 0'"
echo ok
