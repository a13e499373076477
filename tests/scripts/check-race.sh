#!/usr/bin/env bash
# The race in the headless game, as a player meets it:
#   check-race.sh VEXLO LIVE join   a copy of race25 at 10:00: the home screen invites to the race
#     (goal 10 in 60 minutes, no video), Go joins it and the standings show the player at 0 of 10.
#   check-race.sh VEXLO LIVE claim  a copy of race-10of10 at 10:15: the home screen re-ranks the
#     race, which the player has won, and shows its result by itself: 250 coins once; the same run
#     again pays nothing and the coins stay.
# VEXLO_EMULATOR (a cross build's runner) prefixes the run.
set -euo pipefail
vexlo=$1; live=$2; case=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
read -r -a runner <<< "${VEXLO_EMULATOR:-}"
fail() { echo "FAIL: $*"; exit 1; }
plain() { sed -E 's/^\[[0-9.]+\] //'; }
coins() { python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['Coin'])" "$dir/UserProfileData"; }
count() { printf '%s\n' "$1" | grep -c -F -x -- "$2" || true; }
run() { "${runner[@]}" "$vexlo" --headless --data-dir "$dir" --clock "$1" --script "$2" | plain; }
case $case in
  join)
    cp "$live"/data/race25/* "$dir/"
    out=$(run "2027-01-04 10:00:00" "$live/scripts/race-join.txt")
    for line in "dialog show RaceDialogManager" "race invite goal 10 minutes 60 video 0" "race join"; do
      [ "$(count "$out" "$line")" = 1 ] || fail "the run did not say '$line' once"
    done
    [ "$(count "$out" "race update you 0/10 place 0 winners 0")" -ge 1 ] || fail "no standing at 0 of 10"
    printf '%s\n' "$out" | grep -q -x "dialog hide RaceDialogManager" || fail "continue did not close the standings"
    python3 -c "import json,sys; r=json.load(open(sys.argv[1])); sys.exit(0 if r['CheckRacingType']==1 and len(r['ListRacingData'])==4 else 1)" \
      "$dir/RacingProgressData" || fail "the saved race is not joined with four opponents"
    ;;
  claim)
    cp "$live"/data/race-10of10/* "$dir/"
    before=$(coins)
    out=$(run "2027-01-04 10:15:00" "$live/scripts/race-claim.txt")
    [ "$(count "$out" "race update you 10/10 place 0 winners 0")" -ge 1 ] || fail "no standing at 10 of 10"
    for line in "race end place 0" "race prize 250" "dialog show RaceDialogManager"; do
      [ "$(count "$out" "$line")" = 1 ] || fail "the first run did not say '$line' once"
    done
    [ "$(coins)" = $((before + 250)) ] || fail "the coins were $(coins) after the first run, not $((before + 250))"
    again=$(run "2027-01-04 10:15:00" "$live/scripts/race-claim.txt")
    printf '%s\n' "$again" | grep -q -E '^race prize ' && fail "the second run paid again"
    [ "$(coins)" = $((before + 250)) ] || fail "the coins were $(coins) after the second run"
    ;;
  *) echo "unknown case $case"; exit 2 ;;
esac
echo "ok $case"
