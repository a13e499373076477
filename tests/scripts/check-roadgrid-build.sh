#!/bin/sh
# vexlo-tools roadgrid build in the headless game: a main level entered from the home screen with
# its budget, cars and a tap order naming each car once; a boss level under the move rule; a
# script tapping the printed points in the printed order wins the main level; a
# drawn one-car 6x10 level framed at (3, 18, -1) on a 1080x1920 screen; an index past the end refused.
# Usage: check-roadgrid-build.sh VEXLO_TOOLS
tools="$1"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
run() { ${VEXLO_EMULATOR} "$tools" roadgrid build "$@"; }
fail() { echo "FAIL: $*"; exit 1; }
has() { printf '%s\n' "$out" | sed -E 's/^\[[0-9.]+\] //' | grep -q -x -e "$1" || fail "$2: no line '$1'"; }

out=$(run roadgrid-main 6) || fail "main 6 exited $?"
has "scene load GamePlayQZ" "main 6"
has "level start Classic 8" "main 6"
printf '%s\n' "$out" | grep -q '\] hud classicMovesText ' || fail "main 6: no classicMovesText line"
cars=$(printf '%s\n' "$out" | grep -c '^car ')
[ "$cars" -gt 0 ] || fail "main 6: no car lines"
budget=$(printf '%s\n' "$out" | sed -n -E 's/^budget ([0-9]+) rule Moves$/\1/p')
[ -n "$budget" ] || fail "main 6: no 'budget <n> rule Moves' line"
[ "$budget" -ge $((cars + 6)) ] && [ "$budget" -le $((cars + 9)) ] || fail "main 6: budget $budget for $cars cars"
ids=$(printf '%s\n' "$out" | awk '/^car /{print $3}' | tr '\n' ' ')
want=$(seq 1 "$cars" | sed 's/^/car_/' | tr '\n' ' ')
[ "$ids" = "$want" ] || fail "main 6: car ids '$ids'"
order=$(printf '%s\n' "$out" | sed -n 's/^order //p' | tr ' ' '\n' | sort -n | tr '\n' ' ')
want=$(seq 0 $((cars - 1)) | tr '\n' ' ')
[ "$order" = "$want" ] || fail "main 6: order names '$order', not each of $cars cars once"

# Tapping each car at its printed screen point in the printed order wins the level, one move a tap.
for idx in $(printf '%s\n' "$out" | sed -n 's/^order //p'); do
  printf '%s\n' "$out" | awk -v i="$idx" '$1 == "car" && $2 == i { print "tapat " $(NF-1) " " $NF; print "wait 1.5" }'
done > "$dir/win.txt"
echo "wait 5" >> "$dir/win.txt"
won=$(run roadgrid-main 6 --script "$dir/win.txt") || fail "main 6 by script exited $?"
printf '%s\n' "$won" | grep -q '\] level win Classic 8$' || fail "main 6 by script: no 'level win Classic 8'"
moves=$(printf '%s\n' "$won" | sed -n -E 's/^\[[0-9.]+\] hud classicMovesText "- ([0-9]+) Moves? -"$/\1/p' | tr '\n' ' ')
want=$(seq "$budget" -1 $((budget - cars)) | tr '\n' ' ')
[ "$moves" = "$want" ] || fail "main 6 by script: move counter '$moves', not '$want'"

out=$(run roadgrid-boss 0) || fail "boss 0 exited $?"
has "level start Boss 0" "boss 0"
printf '%s\n' "$out" | grep -q -E '^budget [0-9]+ rule Moves$' || fail "boss 0: not under the move rule"

cat > "$dir/one.txt" <<'LEVEL'
level 6 10
##|### ......
##|### ......
##|### ......
##|### ......
##|### ......
##|### ......
##|### ......
##|### ......
##|### ..a...
##|### ..a...
car a up straight
LEVEL
${VEXLO_EMULATOR} "$tools" levels draw "$dir/one.txt" -o "$dir/one.json" || fail "levels draw exited $?"
out=$(run "$dir/one.json" 0 --screen 1080x1920) || fail "the drawn level exited $?"
has "camera 3.000 18.000 -1.000" "the drawn level"

# A new folder gets a profile past the first bus-out level with the once-only dialogs seen (none
# with --first-time); a second run changes only the level counters; the script runs after the lines.
field() { python3 -c "import json,sys; print(json.load(open(sys.argv[1])).get(sys.argv[2]))" "$dir/$1/$2" "$3"; }
run roadgrid-main 6 --data-dir "$dir/kept" >/dev/null || fail "main 6 in a folder exited $?"
[ "$(field kept UserProfileData CurrentBusOutLevel)" = 1 ] || fail "the new profile is not past the first bus-out level"
[ "$(field kept ShopSave IsPedestrianTutorialShowed)" = True ] || fail "the once-only flags are not set"
python3 -c "
import json,sys
p=json.load(open(sys.argv[1])); p['Coin']=777; p['CurrentBusOutLevel']=5; json.dump(p,open(sys.argv[1],'w'))" "$dir/kept/UserProfileData"
printf 'wait 0.5\nquit\n' > "$dir/script.txt"
out=$(run roadgrid-boss 2 --data-dir "$dir/kept" --script "$dir/script.txt") || fail "boss 2 in a folder exited $?"
[ "$(field kept UserProfileData Coin)" = 777 ] && [ "$(field kept UserProfileData CurrentBusOutLevel)" = 5 ] ||
  fail "an existing profile changed more than its level counters"
[ "$(field kept UserProfileData CurrentLevelBoss)" = 2 ] || fail "the boss counter was not set"
order=$(printf '%s\n' "$out" | sed -E 's/^\[[0-9.]+\] //' | grep -n -x -e 'input wait 0.5' -e 'input quit' -e 'order .*' | cut -d: -f2- | tr '\n' '|')
case "$order" in "order "*"|input wait 0.5|input quit|") ;; *) fail "the script did not run after the lines: $order" ;; esac
run roadgrid-main 6 --data-dir "$dir/first" --first-time >/dev/null || fail "--first-time exited $?"
[ "$(field first ShopSave IsPedestrianTutorialShowed)" != True ] || fail "--first-time set the once-only flags"

run roadgrid-main 100000 >/dev/null 2>"$dir/err"; rc=$?
[ $rc -eq 1 ] || fail "an index past the end exited $rc"
[ "$(wc -l < "$dir/err")" -eq 1 ] || fail "an index past the end gave not one line: $(cat "$dir/err")"
echo "roadgrid build ok"
