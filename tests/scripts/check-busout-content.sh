#!/bin/sh
# The shipped bus-out sets proven by the checker, its refusals, and the real game agreeing with
# the model: the checker's winning order wins hard 0 (scripted), hard 1-3 and normal 0-1 in the
# game, and a seeded random order ends the same (a win, or a jam after the same tap) in both.
# Usage: check-busout-content.sh VEXLO_TOOLS ASSETS FIXTURES GARBAGE
tools="$1"; assets="$2"; fixtures="$3"; garbage="$4"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
tool() { ${VEXLO_EMULATOR} "$tools" "$@"; }
fail() { echo "FAIL: $*"; exit 1; }

out=$(tool levels check "$assets/Levels") || fail "levels check exited $?: $out"
for want in "busout-hard 41" "busout-normal 20"; do
  set -- $want
  line=$(printf '%s\n' "$out" | grep "^$1 levels ") || fail "no $1 line"
  printf '%s\n' "$line" | awk -v least="$2" '{ exit !($3 >= least && $3 == $5 && $5 == $7) }' || fail "$line"
done

tool levels check --busout "$garbage" >/dev/null 2>&1; rc=$?
[ "$rc" -eq 1 ] || fail "a garbage file: exit $rc"
out=$(tool levels check --busout "$fixtures/unprovable.json"); rc=$?
[ "$rc" -eq 1 ] && printf '%s\n' "$out" | grep -q '^busout-unprovable 0 .* variants 0/' || fail "unprovable: exit $rc, $out"

# set index counter: counter 1, below the daily reward's pop-up; a 3:4 screen, where the HUD's
# side buttons stand beside the framed map instead of over its left columns.
play() {
  tool busout run "$assets/Levels/BusOut/$1.json" "$2" --counter "$3" --model "$4" --screen 1536x2048 \
    --data-dir "$dir/$1$2-$4"
}
for case in "hard 0 0" "hard 1 1" "hard 2 1" "hard 3 1" "normal 0 1" "normal 1 1"; do
  set -- $case
  out=$(play "$1" "$2" "$3" win) || fail "$1 $2 exited $?"
  printf '%s\n' "$out" | grep -q '^model .* result win$' || fail "$1 $2: the model found no win"
  printf '%s\n' "$out" | grep -q '^result win after ' || fail "$1 $2: the game did not win: $(printf '%s\n' "$out" | grep '^tap\|^result')"
done
for case in "hard 2 1 random:7" "hard 3 1 random:11" "normal 1 1 random:5"; do
  set -- $case
  out=$(play "$1" "$2" "$3" "$4") || fail "$1 $2 $4 exited $?"
  model=$(printf '%s\n' "$out" | awk '/^model /{ n = split($(NF - 2), t, ","); print $NF, n }')
  game=$(printf '%s\n' "$out" | awk '/^result /{ print $2, $4 }')
  [ -n "$model" ] && [ "$model" = "$game" ] || fail "$1 $2 $4: model '$model', game '$game'"
done
echo ok
