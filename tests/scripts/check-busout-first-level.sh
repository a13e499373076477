#!/bin/sh
# The scripted first bus-out level played headless to a win as a new player would: the script's
# taps are the points vexlo-tools prints for the fixture's hard 0, the transcript shows the level's
# start, the seven taps, the win and the win dialog in that order, and the profile keeps the
# advanced counter and the finished tutorial.
# Usage: check-busout-first-level.sh VEXLO VEXLO_TOOLS SOURCE_DIR
vexlo="$1"; tools="$2"; src="$3"
script="$src/tests/busout/scripts/fixture-first-level.txt"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$dir/assets" "$dir/data"
cp -r "$src/assets/." "$dir/assets" && mkdir -p "$dir/assets/Levels/BusOut" &&
  cp "$src/tests/busout/fixtures/hard.json" "$src/tests/busout/fixtures/normal.json" "$dir/assets/Levels/BusOut/" ||
  fail "cannot lay out the assets"

printed=$(${VEXLO_EMULATOR} "$tools" busout build "$dir/assets/Levels/BusOut/hard.json" 0) || fail "busout build exited $?"
want=$(printf '%s\n' "$printed" | awk '$1 == "car" { print $(NF-1) " " $NF }' | sort)
have=$(awk '$1 == "tapat" { print $2 " " $3 }' "$script" | sort)
[ -n "$want" ] && [ "$want" = "$have" ] || fail "the script's taps are not the printed points: '$have' vs '$want'"

out=$(${VEXLO_EMULATOR} "$vexlo" --headless --assets "$dir/assets" --data-dir "$dir/data" --script "$script") ||
  fail "vexlo exited $?"
seq=$(printf '%s\n' "$out" | sed -E 's/^\[[0-9.]+\] //' | grep -x -e 'scene load GamePlayBO' -e 'level start BusOut 0' \
  -e 'input tapat [0-9]* [0-9]*' -e 'level win BusOut 0' -e 'dialog show WinDialog' | sed 's/^input tapat .*/tap/' | tr '\n' ',')
[ "$seq" = "scene load GamePlayBO,level start BusOut 0,tap,tap,tap,tap,tap,tap,tap,level win BusOut 0,dialog show WinDialog," ] ||
  fail "transcript order: $seq"

profile="$dir/data/UserProfileData"
grep -q '"CurrentBusOutLevel": *1[,}]' "$profile" || fail "CurrentBusOutLevel is not 1"
grep -q '"IsTutorialBusOutLevel1": *true' "$profile" || fail "IsTutorialBusOutLevel1 is not true"
echo "ok"
