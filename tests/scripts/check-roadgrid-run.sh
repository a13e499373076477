#!/bin/sh
# vexlo-tools roadgrid run: a main level played in the game and in the checker's model side by side.
# The checker's order wins in both; a random order that bumps gets the model's answer at every tap
# and the model's result; a drawn level with a bulldozer whose tap clears the boulder before the
# blocked car goes; a bad --model is a usage fault.
# Usage: check-roadgrid-run.sh VEXLO_TOOLS
tools="$1"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
run() { ${VEXLO_EMULATOR} "$tools" roadgrid run "$@" --clock "2027-01-04 10:00:00"; }
fail() { echo "FAIL: $*"; exit 1; }
model() { printf '%s\n' "$1" | sed -n 's/^model taps .* result //p'; }
game() { printf '%s\n' "$1" | sed -n 's/^result \([a-z]*\) after .*/\1/p'; }

out=$(run roadgrid-main 6 --model win) || fail "main 6 win exited $?: $(printf '%s\n' "$out" | tail -1)"
[ "$(model "$out")" = win ] && [ "$(game "$out")" = win ] || fail "main 6 win: model '$(model "$out")', game '$(game "$out")'"
order=$(printf '%s\n' "$out" | sed -n 's/^order //p' | tr ' ' ',')
printf '%s\n' "$out" | grep -q -x "model taps $order result win" || fail "main 6 win: the model's taps are not the checker's order $order"

bumps=0
for seed in 1 2 3; do
  out=$(run roadgrid-main 6 --model random:$seed) || fail "main 6 seed $seed exited $?: $(printf '%s\n' "$out" | grep -E '^disagree|roadgrid run' | head -1)"
  [ "$(model "$out")" = "$(game "$out")" ] || fail "main 6 seed $seed: model '$(model "$out")', game '$(game "$out")'"
  taps=$(printf '%s\n' "$out" | sed -n 's/^model taps \([0-9,]*\) .*/\1/p' | tr ',' ' ')
  played=$(printf '%s\n' "$out" | sed -n 's/^tap \([0-9]*\) .*/\1/p' | tr '\n' ' ')
  [ "$played " = "$taps " ] || [ "$(game "$out")" != open ] || fail "main 6 seed $seed: played '$played', not the model's '$taps'"
  bumps=$((bumps + $(printf '%s\n' "$out" | grep -c '^tap [0-9]* Hit')))
done
[ "$bumps" -gt 0 ] || fail "no random order bumped: nothing compared but Success"

# The bulldozer clears the boulder that held car a back, and car a leaves after it.
cat > "$dir/dozer.txt" <<'LEVEL'
level 3 6
... ...
... *aa
... ...
... z..
... z..
... ...
car z up straight bulldozer
car a left straight
LEVEL
${VEXLO_EMULATOR} "$tools" levels draw "$dir/dozer.txt" -o "$dir/dozer.json" || fail "levels draw exited $?"
out=$(run "$dir/dozer.json" 0 --model win) || fail "the bulldozer level exited $?: $(printf '%s\n' "$out" | tail -1)"
printf '%s\n' "$out" | grep -q -x 'model taps 0,1 result win' || fail "the bulldozer level: $(printf '%s\n' "$out" | grep '^model')"
printf '%s\n' "$out" | grep -q -x 'tap 1 Success' || fail "the bulldozer level: car a did not leave after the bulldozer"

${VEXLO_EMULATOR} "$tools" roadgrid run roadgrid-main 6 --model sometimes > /dev/null 2>&1
[ $? = 2 ] || fail "a bad --model is not a usage fault"
echo "roadgrid run ok"
