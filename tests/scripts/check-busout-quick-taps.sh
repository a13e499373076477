#!/bin/sh
# Quick taps on the second bus-out level of a returning player (made by the scripted player's first
# level): the station keeps matching passengers to the parked cars, the last cars are tapped, and
# the level ends.
# Usage: check-busout-quick-taps.sh VEXLO_TOOLS VEXLO SOURCE_DIR
tools="$1"; vexlo="$2"; src="$3"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
plain() { sed -E 's/^\[[0-9.]+\] //' "$1"; }

${VEXLO_EMULATOR} "$tools" busout play --data-dir "$dir" --until-level 1 > "$dir.play" 2>&1 ||
  fail "busout play exited $?: $(tail -1 "$dir.play")"
${VEXLO_EMULATOR} "$vexlo" --headless --data-dir "$dir" --script "$src/tests/busout/scripts/quick-taps-level-2.txt" \
  > "$dir.out" 2>&1 || fail "vexlo exited $?"
ends=$(plain "$dir.out" | grep -E '^level (start|win|lose) BusOut ' | tr '\n' '|')
[ "$ends" = "level start BusOut 1|level win BusOut 1|" ] || fail "the level's lines were '$ends'"
echo "busout quick taps ok"
