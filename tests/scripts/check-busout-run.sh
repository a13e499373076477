#!/bin/sh
# vexlo-tools busout run in the headless game: the fixture's first level tapped car by car in list
# order parks every car in a slot, each full car leaves, and the level is won after seven taps; a
# car index past the level's cars exits 1; a run without --taps exits 2. Past the daily reward's
# level (its pop-up closed first) the checker's order wins hard 8 on a phone screen, where a HUD
# button covers one car's middle.
# Usage: check-busout-run.sh VEXLO_TOOLS FIXTURES
tools="$1"; fixtures="$2"
run() { ${VEXLO_EMULATOR} "$tools" busout run "$@"; }
fail() { echo "FAIL: $*"; exit 1; }

# A tablet screen keeps the narrow first level clear of the HUD's side buttons.
out=$(run "$fixtures/hard.json" 0 --counter 0 --taps 0,1,2,3,4,5,6 --screen 1536x2048) || fail "hard 0 exited $?"
[ "$(printf '%s\n' "$out" | grep -c -E '^tap [0-6] Success slot [0-7]$')" -eq 7 ] || fail "hard 0: not seven taps with a slot"
[ "$(printf '%s\n' "$out" | grep -c -E '^leave [0-6]$')" -eq 7 ] || fail "hard 0: not seven departures"
result=$(printf '%s\n' "$out" | grep '^result ')
[ "$result" = "result win after 7 taps" ] || fail "hard 0: '$result'"

out=$(run busout-hard 8 --counter 11 --model win) || fail "hard 8 exited $?"
printf '%s\n' "$out" | grep -q ' refused$' && fail "hard 8: a tap refused"
printf '%s\n' "$out" | grep -q -x 'result win after 12 taps' || fail "hard 8: '$(printf '%s\n' "$out" | grep '^result ')'"

run "$fixtures/hard.json" 0 --taps 0,9 >/dev/null 2>&1; rc=$?
[ "$rc" -eq 1 ] || fail "car 9: exit $rc"
run "$fixtures/hard.json" 0 >/dev/null 2>&1; rc=$?
[ "$rc" -eq 2 ] || fail "no taps: exit $rc"
echo ok
