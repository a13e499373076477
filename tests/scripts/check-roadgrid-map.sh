#!/bin/sh
# vexlo-tools roadgrid map on the shipped sets: every set fully modelled, the first main level's
# map and combined batches as the player gets them, a garbage rules file refused with exit 1, and a
# main level whose first walk is cut to one cell rejected by levels check with its reason, and the
# main set's features line: four different first levels, counted after the tutorial set.
# Usage: check-roadgrid-map.sh VEXLO_TOOLS ASSETS_DIR GARBAGE_FILE
tools="$1"; assets="$2"; garbage="$3"
run() { ${VEXLO_EMULATOR} "$tools" roadgrid map "$@"; }
fail() { echo "FAIL: $*"; exit 1; }

for set in tutorial main boss; do
  n=$(python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))['levelData']))" "$assets/Levels/RoadGrid/$set.json")
  out=$(run "roadgrid-$set" --all) || fail "$set --all exited $?"
  last=$(printf '%s\n' "$out" | tail -n 1)
  [ "$last" = "levels $n unmodelled 0" ] || fail "$set: last line '$last'"
done

out=$(run roadgrid-main 0 --combine) || fail "main 0 exited $?"
read -r w h <<EOF2
$(python3 -c "import json,sys; l=json.load(open(sys.argv[1]))['levelData'][0]; print(l['_width'], l['_height'])" "$assets/Levels/RoadGrid/main.json")
EOF2
roads=$(python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))['levelData'][0]['_listRoad']))" "$assets/Levels/RoadGrid/main.json")
printf '%s\n' "$out" | head -n 1 | grep -qx "map $w $h extended $((w + 24)) $((h + 24))" || fail "map line: $(printf '%s\n' "$out" | head -n 1)"
[ "$(printf '%s\n' "$out" | grep -c '^road ')" = "$roads" ] || fail "not one road line per road record"
printf '%s\n' "$out" | grep '^road ' | grep -q ' model - ' && fail "a map road without a model"
[ "$(printf '%s\n' "$out" | tail -n 1)" = "unmodelled 0" ] || fail "last line"
combined=$(printf '%s\n' "$out" | grep '^combined tiles ')
tiles=$(echo "$combined" | awk '{print $3}'); modelled=$(echo "$combined" | awk '{print $7}')
[ -n "$tiles" ] && [ "$tiles" = "$modelled" ] || fail "combined '$combined'"

run roadgrid-main 0 --rules "$garbage" >/dev/null 2>/tmp/roadgrid-rules.$$; rc=$?
[ $rc -eq 1 ] || fail "garbage rules exited $rc"
[ -s /tmp/roadgrid-rules.$$ ] || fail "garbage rules gave no reason"
rm -f /tmp/roadgrid-rules.$$

out=$(${VEXLO_EMULATOR} "$tools" levels check "$assets/Levels") || fail "levels check exited $?"
features=$(printf '%s\n' "$out" | grep '^roadgrid-main features ')
set -- $features
[ "$#" = 10 ] && [ "$3" = two-lane ] && [ "$5" = pedestrians ] && [ "$7" = lights ] && [ "$9" = bulldozers ] ||
  fail "features line '$features'"
[ "$(printf '%s\n' "$4" "$6" "$8" "${10}" | grep -x '[0-9][0-9]*' | sort -u | wc -l)" = 4 ] ||
  fail "features not four different levels: '$features'"
expected=$(python3 -c "
import json,sys
t=len(json.load(open(sys.argv[1]))['levelData'])
ls=json.load(open(sys.argv[2]))['levelData']
first=lambda f: next(t+i for i,l in enumerate(ls) if f(l))
print(first(lambda l: l.get('_listHumanConfig')), first(lambda l: l.get('_listTrafficLight')),
      first(lambda l: any(c.get('CarType')==1 for c in l.get('_listCars',[]))))" \
  "$assets/Levels/RoadGrid/tutorial.json" "$assets/Levels/RoadGrid/main.json")
[ "$6 $8 ${10}" = "$expected" ] || fail "pedestrians, lights, bulldozers '$6 $8 ${10}', expected '$expected'"

cut=/tmp/roadgrid-cut.$$/RoadGrid; mkdir -p "$cut"
python3 -c "
import json,sys
d=json.load(open(sys.argv[1]))
l=next(l for l in d['levelData'] if l.get('_listHumanConfig'))
l['_listHumanConfig'][0]['ListPosMove']=l['_listHumanConfig'][0]['ListPosMove'][:1]
d['levelData']=[l]
json.dump(d,open(sys.argv[2],'w'))" "$assets/Levels/RoadGrid/main.json" "$cut/main.json"
out=$(${VEXLO_EMULATOR} "$tools" levels check "$cut/main.json"); rc=$?
rm -rf "/tmp/roadgrid-cut.$$"
[ $rc -eq 1 ] || fail "cut walk exited $rc"
printf '%s\n' "$out" | grep -q "walks fewer than 2 cells" || fail "cut walk reason: $out"
echo ok
