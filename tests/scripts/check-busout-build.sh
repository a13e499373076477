#!/bin/sh
# vexlo-tools busout build in the headless game: the scripted first level of the fixture built in
# the bus-out scene with its map line, seven cars car_1 .. car_7 coloured 0 .. 6 and its seats line;
# the first normal level framed from the fixed pose on a 9:16 screen; an index past the end, a
# garbage file and a refused level exit 1 with a reason; an unreadable file and an unknown option exit 2.
# Usage: check-busout-build.sh VEXLO_TOOLS FIXTURES GARBAGE
tools="$1"; fixtures="$2"; garbage="$3"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
run() { ${VEXLO_EMULATOR} "$tools" busout build "$@"; }
fail() { echo "FAIL: $*"; exit 1; }

out=$(run "$fixtures/hard.json" 0 --screen 1080x2400) || fail "hard 0 exited $?"
printf '%s\n' "$out" | grep -q -x -E 'map 3x9 extra 3 8 camera -?[0-9.]+ -?[0-9.]+ -?[0-9.]+' || fail "hard 0: no map line"
[ "$(printf '%s\n' "$out" | grep -c '^car ')" -eq 7 ] || fail "hard 0: not seven car lines"
ids=$(printf '%s\n' "$out" | awk '/^car /{print $3}' | tr '\n' ' ')
[ "$ids" = "car_1 car_2 car_3 car_4 car_5 car_6 car_7 " ] || fail "hard 0: car ids '$ids'"
colours=$(printf '%s\n' "$out" | awk '/^car /{print $9}' | tr '\n' ' ')
[ "$colours" = "0 1 2 3 4 5 6 " ] || fail "hard 0: colours '$colours'"
printf '%s\n' "$out" | grep -q -x -E 'car 0 car_1 size 2 seats 4 colour 0 route Success screen [0-9]+ [0-9]+' ||
  fail "hard 0: car 0 does not leave"
printf '%s\n' "$out" | grep -q -x 'seats 34 colours 0:4,1:4,2:4,3:4,4:6,5:6,6:6' || fail "hard 0: no seats line"

out=$(run "$fixtures/normal.json" 0 --counter 3 --screen 1080x1920) || fail "normal 0 exited $?"
printf '%s\n' "$out" | grep -q -x 'map 4x6 extra 3 6 camera 6.500 30.200 -9.000' || fail "normal 0: not the fixed pose"

run "$fixtures/hard.json" 99 >/dev/null 2>"$dir/err"; rc=$?
[ "$rc" -eq 1 ] && grep -q "no level '99'" "$dir/err" || fail "index 99: exit $rc, $(cat "$dir/err")"
run "$garbage" 0 >/dev/null 2>"$dir/err"; rc=$?
[ "$rc" -eq 1 ] && grep -q "unusable level set" "$dir/err" || fail "garbage file: exit $rc, $(cat "$dir/err")"
cat > "$dir/wide.txt" <<'LEVEL'
level 14 2
.............. a.............
.............. a.............
car a up straight
LEVEL
${VEXLO_EMULATOR} "$tools" levels draw "$dir/wide.txt" -o "$dir/wide.json" || fail "levels draw exited $?"
run "$dir/wide.json" 0 >/dev/null 2>"$dir/err"; rc=$?
[ "$rc" -eq 1 ] && grep -q "level 0: width 14" "$dir/err" || fail "a too wide level: exit $rc, $(cat "$dir/err")"
run "$dir/none.json" 0 >/dev/null 2>&1; rc=$?
[ "$rc" -eq 2 ] || fail "an unreadable file: exit $rc"
run "$fixtures/hard.json" 0 --bogus 1 >/dev/null 2>&1; rc=$?
[ "$rc" -eq 2 ] || fail "an unknown option: exit $rc"
echo "busout build: ok"
