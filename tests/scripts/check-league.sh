#!/usr/bin/env bash
# The trophy league in the headless game, on a copy of the league21 profile:
#   check-league.sh VEXLO TOOLS DATA open    the league tab starts the season and shows the
#     introduction over the standings, with the player's row.
#   check-league.sh VEXLO TOOLS DATA close   the season opened, three road-grid wins score 10, 20,
#     30; a week later the season-end dialog's collect pays the place once and the next season
#     starts on tier 0's members; the same run again pays nothing and the coins stay.
# VEXLO_EMULATOR (a cross build's runner) prefixes the runs.
set -euo pipefail
vexlo=$1; tools=$2; data=$3; case=$4
scripts=$data/../scripts
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
read -r -a runner <<< "${VEXLO_EMULATOR:-}"
fail() { echo "FAIL: $*"; exit 1; }
plain() { sed -E 's/^\[[0-9.]+\] //'; }
coins() { python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['Coin'])" "$dir/UserProfileData"; }
# Here-strings, not pipes: grep -q stops reading early, which would fail a pipe under pipefail.
has() { grep -q -E -- "$2" <<< "$1" || fail "$3"; }
cp "$data/league21"/* "$dir/"
open=$("${runner[@]}" "$vexlo" --headless --data-dir "$dir" --clock "2027-01-04 10:00:00" --script "$scripts/league-open.txt" | plain)
has "$open" '^league season start tier 0 members 30 end "01/11/2027 10:00:[0-9]{2}"$' "no season start at the open"
has "$open" '^dialog show LeaderBoardDialog$' "the league dialog did not show"
has "$open" '^ui .*/LeaderBoardDialog/.*/_leaderboardState/Introduce active=1 ' "the introduction was not shown"
has "$open" '^ui .*/LeaderBoardDialog/.*/_rankItemContain/YOU active=1 ' "no row YOU"
if [ "$case" = open ]; then echo "ok open"; exit 0; fi
[ "$case" = close ] || { echo "unknown case $case"; exit 2; }
play=$("${runner[@]}" "$tools" roadgrid play --data-dir "$dir" --clock "2027-01-04 10:10:00" \
  --remote-config "$data/../../roadgrid/data/no-boss.json" --until-level 24 | plain)
for points in 10 20 30; do has "$play" "^league points $points$" "no 'league points $points'"; done
# The race would invite at level 24 and stand over the season's end; it is switched off here.
collect() { "${runner[@]}" "$vexlo" --headless --data-dir "$dir" --clock "2027-01-11 10:05:00" \
  --remote-config "$data/no-race.json" --script "$scripts/league-collect.txt" | plain; }
before=$(coins)
first=$(collect)
has "$first" '^dialog show LeaderboardCompletedDialog$' "the season-end dialog did not show"
close=$(grep -E '^league close place [0-9]+ reward [0-9]+ tier 0->[01]$' <<< "$first") || fail "no league close"
[ "$(wc -l <<< "$close")" = 1 ] || fail "closed more than once"
reward=$(sed -E 's/.* reward ([0-9]+) .*/\1/' <<< "$close")
tier=$(sed -E 's/.*->([0-9])$/\1/' <<< "$close")
has "$first" "^coins $((before + reward))$" "no 'coins $((before + reward))'"
has "$first" "^league season start tier $tier members 30 end " "the next season did not start on tier $tier"
[ "$(coins)" = $((before + reward)) ] || fail "the coins were $(coins) after the collect"
second=$(collect)
grep -q '^league close' <<< "$second" && fail "the second run closed again"
[ "$(coins)" = $((before + reward)) ] || fail "the coins were $(coins) after the second run"
echo "ok close"
