#!/bin/sh
# Road-grid crashes by command: under the boss one-hit rule a first tap that bumps loses the level
# with reason hit_car; a drawn bulldozer clears the boulder that held a car back, and the car wins.
# Usage: check-roadgrid-collide.sh VEXLO_TOOLS
tools="$1"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
run() { ${VEXLO_EMULATOR} "$tools" roadgrid build "$@"; }
fail() { echo "FAIL: $*"; exit 1; }
has() { printf '%s\n' "$out" | sed -E 's/^\[[0-9.]+\] //' | grep -q -x -e "$1" || fail "$2: no line '$1'"; }

# The boss crash: tap a car whose printed route ends at another car.
out=$(run roadgrid-boss 0) || fail "boss 0 exited $?"
printf '%s\n' "$out" | awk '$1 == "car" && / route HitCar / { print "tapat " $(NF-1) " " $NF; exit }' > "$dir/crash.txt"
[ -s "$dir/crash.txt" ] || fail "boss 0: no car whose route is HitCar"
echo "wait 5" >> "$dir/crash.txt"
out=$(run roadgrid-boss 0 --data-dir "$dir/boss" --script "$dir/crash.txt") || fail "boss 0 by script exited $?"
has "level start Boss 0" "boss crash"
has "level lose Boss 0" "boss crash"
has "dialog show FailDialog" "boss crash"
python3 -c "
import json,sys
ends=[json.loads(l) for l in open(sys.argv[1]) if '\"level_end\"' in l]
sys.exit(0 if any(e['params'].get('param_placement') == 'hit_car' for e in ends) else 1)" "$dir/boss/analytics.jsonl" ||
  fail "boss crash: no level_end with param_placement hit_car"

# The bulldozer: the car behind the boulder bumps, the bulldozer takes the boulder off, the car leaves.
cat > "$dir/dozer.txt" <<'LEVEL'
level 5 6
##|## .....
##|## .....
--.-- zz*..
##|## ..a..
##|## ..a..
##|## .....
car z right straight bulldozer
car a up straight
LEVEL
${VEXLO_EMULATOR} "$tools" levels draw "$dir/dozer.txt" -o "$dir/dozer.json" || fail "levels draw exited $?"
out=$(run "$dir/dozer.json" 0) || fail "the bulldozer level exited $?"
car=$(printf '%s\n' "$out" | awk '$1 == "car" && / type Standard / { print "tapat " $(NF-1) " " $NF }')
dozer=$(printf '%s\n' "$out" | awk '$1 == "car" && / type Bulldozer / { print "tapat " $(NF-1) " " $NF }')
printf '%s\n' "$out" | awk '$1 == "car" && / type Standard /' | grep -q ' route HitBoulder ' || fail "the car's route is not HitBoulder"
printf '%s\nwait 3\n%s\nwait 3\n%s\nwait 3\n' "$car" "$dozer" "$car" > "$dir/clear.txt"
out=$(run "$dir/dozer.json" 0 --script "$dir/clear.txt") || fail "the bulldozer level by script exited $?"
last=$(printf '%s\n' "$out" | sed -n -E 's/^\[[0-9.]+\] (level .*)$/\1/p' | tail -n 1)
[ "$last" = "level win Classic 2" ] || fail "the bulldozer level: last level line '$last'"
echo "roadgrid collide ok"
