#!/bin/sh
# vexlo-tools swipe build in the headless game: a challenge entered from the home screen with its
# cars on screen, the board built and the hint search's steps; a scripted swipe of an upright car
# upwards is blocked (no car is free at the start) and leaves the board as it was; a swipe along
# the first hint moves that car in its lane and no other; an index past
# what a level counter holds and a bad board refused (challenges repeat: every smaller index has one).
# levels check refuses a swipe-board level with a type outside its database's catalogue.
# Usage: check-swipe-build.sh VEXLO_TOOLS ASSETS
tools="$1" assets="$2"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
run() { ${VEXLO_EMULATOR} "$tools" swipe build "$@"; }
fail() { echo "FAIL: $*"; exit 1; }
has() { printf '%s\n' "$2" | sed -E 's/^\[[0-9.]+\] //' | grep -q -x -e "$1" || fail "$3: no line '$1'"; }
cars() { printf '%s\n' "$1" | grep '^car '; }

out=$(run challenge-normal 3) || fail "challenge 3 exited $?"
has "level start Escapse 3" "$out" "challenge 3"
printf '%s\n' "$out" | grep -q -E '^\[[0-9.]+\] board built 4 [0-9]+ 0$' || fail "challenge 3: no 'board built 4 <n> 0'"
[ "$(cars "$out" | wc -l)" -eq 4 ] || fail "challenge 3: not 4 car lines"
cars "$out" | grep -q -v -E ' screen [0-9]+ [0-9]+$' && fail "challenge 3: a car off screen"
printf '%s\n' "$out" | grep -q -E '^hint Car[0-9]+ (up|down|left|right)$' || fail "challenge 3: no hint line"
before=$(cars "$out")

upright=$(cars "$out" | awk '$6 == 180 { print $2; exit }')
[ -n "$upright" ] || fail "challenge 3: no car of angle 180"
printf 'swipe %s up\nwait 2\nquit\n' "$upright" > "$dir/up.txt"
up=$(run challenge-normal 3 --script "$dir/up.txt") || fail "the upward swipe exited $?"
printf '%s\n' "$up" | grep -q -E "^\[[0-9.]+\] swipe $upright blocked [A-Za-z0-9_]+ \+z$" ||
  fail "the upward swipe of $upright: no 'swipe $upright blocked <blocker> +z'"
after=$(cars "$up" | tail -n 4)
[ "$after" = "$before" ] || fail "the blocked swipe changed the board: $after"

set -- $(printf '%s\n' "$out" | sed -n 's/^hint //p' | head -n 1)
car=$1 way=$2
printf 'swipe %s %s\nwait 2\nquit\n' "$car" "$way" > "$dir/hint.txt"
moved=$(run challenge-normal 3 --script "$dir/hint.txt") || fail "the hinted swipe exited $?"
after=$(cars "$moved" | tail -n 4)
printf '%s\n%s\n' "$before" "$after" | awk -v car="$car" -v way="$way" '
  NR <= 4 { cell[$2] = $4; next }
  $2 != car { if ($4 != cell[$2]) bad = bad " " $2 " moved"; next }
  { split(cell[$2], a, ","); split($4, b, ",")
    lane = (way == "up" || way == "down") ? (a[1] == b[1]) : (a[2] == b[2])
    if (!lane || $4 == cell[$2]) bad = bad " " car " " cell[$2] " to " $4 }
  END { if (bad != "") { print bad; exit 1 } }' || fail "the hinted swipe $car $way"

run challenge-normal 4294967296 >/dev/null 2>&1; code=$?
[ "$code" -eq 1 ] || fail "a bad index exited $code, not 1"
run challenge-easy 3 >/dev/null 2>&1; code=$?
[ "$code" -eq 2 ] || fail "an unknown board exited $code, not 2"
mkdir -p "$dir/swipeboard"
edit() {  # the shipped main set with one change
  sed "$1" "$assets/Levels/SwipeBoard/levelDatabase.json" > "$dir/swipeboard/levelDatabase.json"
}
edit '0,/"_nameType": *"Hydrant"/s//"_nameType": "Spaceship"/'
grep -q Spaceship "$dir/swipeboard/levelDatabase.json" || fail "the fixture edit found no hydrant"
checked=$(${VEXLO_EMULATOR} "$tools" levels check "$dir/swipeboard/levelDatabase.json"); code=$?
[ "$code" -eq 1 ] || fail "a level with an unknown type passed the check (exit $code)"
printf '%s\n' "$checked" | grep -q "has the type 'Spaceship', which the database's catalogue does not list" ||
  fail "the unknown type is not named: $checked"
echo "swipe build: ok"
