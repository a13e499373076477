#!/usr/bin/env bash
# The developer console from a script, and a player's build without it.
#   check-console.sh dev VEXLO VEXLO_TOOLS   the console lines answered, the level jump, the coins, the
#                                            skins granted, the level table in the data folder; the
#                                            auto test over the boss range and the table tool
#   check-console.sh release VEXLO           the console line refused by its number (exit 2); a saved
#                                            CheatTime ignored with one warning. Skipped (77) when the
#                                            release binary is not built.
# VEXLO_EMULATOR (a cross build's runner) prefixes the runs.
set -uo pipefail
mode=$1; vexlo=$2
read -r -a runner <<< "${VEXLO_EMULATOR:-}"
d=$(mktemp -d); trap 'rm -rf "$d"' EXIT
fail() { echo "$1"; [ -f "$d/out" ] && tail -30 "$d/out"; exit 1; }
printf 'wait 8\nconsole ClassicMode 12\nwait 5\nconsole Coin 250\nconsole Shop\nconsole ExportLevel\nwait 30\nquit\n' > "$d/script"

if [ "$mode" = release ]; then
  [ -x "$vexlo" ] || { echo "no release build at $vexlo"; exit 77; }
  "${runner[@]}" "$vexlo" --headless --data-dir "$d" --script "$d/script" > "$d/out" 2> "$d/err"
  rc=$?
  [ $rc -eq 2 ] || fail "release run exited $rc, expected 2"
  grep -q ": line 2: cannot read 'console ClassicMode 12'" "$d/err" || fail "refusal: $(cat "$d/err")"
  mkdir -p "$d/saved"
  echo '{"CheatTime": 86400}' > "$d/saved/UserProfileData"
  "${runner[@]}" "$vexlo" --headless --seconds 5 --data-dir "$d/saved" > "$d/out" 2>&1 || fail "the run with a saved CheatTime failed"
  warnings=$(grep -c 'log warn.*CheatTime' "$d/out")
  [ "$warnings" -eq 1 ] || fail "$warnings warnings name CheatTime, expected 1"
  echo "release ok"; exit 0
fi

tools=$3
"${runner[@]}" "$vexlo" --headless --data-dir "$d" --script "$d/script" > "$d/out" 2>&1 || fail "dev run failed"
lines=$(sed -E 's/^\[[0-9.]+\] //' "$d/out")
# Every console line is echoed and answered before the next input line.
inputs=$(printf '%s\n' "$lines" | grep -c '^input console ')
[ "$inputs" -eq 4 ] || fail "$inputs console lines echoed, expected 4"
printf '%s\n' "$lines" | awk '/^input /{ if (want) exit 1; want = /^input console /; next } /^console /{ want = 0 } END { exit want }' \
  || fail "a console line without its answer"
for e in "level start Classic 11" "coins 250"; do
  printf '%s\n' "$lines" | grep -q -x -F "$e" || fail "missing: $e"
done
trails=$(printf '%s\n' "$lines" | grep -c -E '^skin own Trail [0-9]+ Shop$')
cars=$(printf '%s\n' "$lines" | grep -c -E '^skin own Car [0-9]+ -$')
owned=$(printf '%s\n' "$lines" | grep -E '^console owned ' | head -1)
[ "$owned" = "console owned $((trails + 1)) trails and $((cars + 1)) cars" ] || fail "grants: $trails trails, $cars cars, '$owned'"
[ "$trails" -gt 0 ] && [ "$cars" -gt 0 ] || fail "no skin granted"
csv="$d/_Game/LevelData.csv"
[ -f "$csv" ] || fail "no $csv"
head -1 "$csv" | grep -q -x -F 'Mode,Num Car,Num Granny, Num Bollard,Num Obstacles,Moves,Timers,Card Pink,Card Red,Card Orange,Card Yellow,Card Green,Card Teal,Card Blue,Card Light Purple,Card Dark Purple,Car Pink,Car Red,Car Orange,Car Yellow,Car Green,Car Teal,Car Blue,Car Light Purple,Car Dark Purple,Main Car' \
  || fail "header: $(head -1 "$csv")"
rows=$(($(wc -l < "$csv")))  # line ends: one fewer than lines, the header's included
[ "$rows" -ge 20000 ] || fail "$rows rows"
printf '%s\n' "$lines" | grep -q -x -F "console ExportLevel $csv rows $rows" || fail "no export answer for $rows rows"

"${runner[@]}" "$tools" swipe autotest --mode boss --from 0 --to 300 > "$d/auto" || fail "autotest exited $?"
[ "$(tail -1 "$d/auto")" = "autotest levels 301 stopped none" ] || fail "autotest: $(tail -1 "$d/auto")"
"${runner[@]}" "$tools" levels export --count 200 -o "$d/F" --data-dir "$d/tool" > "$d/out" 2>&1 || fail "levels export exited $?"
[ "$(head -1 "$d/F")" = "$(head -1 "$csv")" ] || fail "levels export header"
echo "console ok"
