#!/usr/bin/env bash
# The login reward, the compliment slots and the boss invitation in the headless game:
#   boot        a fresh folder saves three compliment slots with distinct messages.
#   login       a bus-out-4 player claims day 1 (50 coins, 150 saved); later that date no dialog,
#               three days later day 2 opens.
#   compliments a copy of compliment-2of3 wins two levels: slot 0 completes and is paid once, then
#               waits; a relaunch pays nothing.
#   boss        a copy of boss-5of8 with thresholds [0, 3, 8]: the invitation shows "5 / 8", Skip
#               gives the level up and the mode button starts the classic level.
# Usage: check-live-rewards.sh VEXLO VEXLO_TOOLS SOURCE_DIR CASE; VEXLO_EMULATOR prefixes the runs.
set -euo pipefail
vexlo=$1; tools=$2; src=$3; case=$4
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
read -r -a runner <<< "${VEXLO_EMULATOR:-}"
fail() { echo "FAIL: $*"; exit 1; }
plain() { sed -E 's/^\[[0-9.]+\] //'; }
has() { printf '%s\n' "$1" | grep -q -E -- "$2" || fail "no line matching '$2'"; }
field() { python3 -c "import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])" "$dir/$1" "$2"; }
run() { "${runner[@]}" "$vexlo" --headless --data-dir "$dir" "$@" | plain; }
case $case in
  boot)
    printf 'wait 8\nquit\n' > "$dir/s"
    run --clock "2027-01-04 10:00:00" --script "$dir/s" > /dev/null
    python3 -c "
import json,sys
slots=json.load(open(sys.argv[1]))['ListTaskSlotInfors']
assert len(slots)==3 and len({s['TaskMessage'] for s in slots})==3 and all(s['TaskId'] for s in slots), slots" \
      "$dir/ComplimentTaskSave" || fail "the saved slots are not three with distinct messages"
    ;;
  login)
    echo '{"CurrentBusOutLevel": 4, "CurrentlevelClassic": 9, "IsTutorialBusOutLevel1": true, "Coin": 100}' > "$dir/UserProfileData"
    printf 'wait 8\ntap UIDialogController/Dialogs/DailyRewardDialog/_pnlContent/_btnClaim\nwait 3\nquit\n' > "$dir/s"
    out=$(run --clock "2027-01-04 10:00:00" --script "$dir/s")
    for line in '^dialog show DailyRewardDialog$' '^daily-reward open day 1$' '^daily-reward claim days 1 coins 50 ' '^coins 150$'; do
      has "$out" "$line"
    done
    [ "$(field UserProfileData Coin)" = 150 ] || fail "the coins saved were $(field UserProfileData Coin)"
    out=$(run --clock "2027-01-04 21:00:00" --script "$dir/s")
    printf '%s\n' "$out" | grep -q 'DailyRewardDialog$' && fail "the dialog showed again the same date"
    out=$(run --clock "2027-01-07 09:00:00" --script "$dir/s")
    has "$out" '^daily-reward open day 2$'
    ;;
  compliments)
    cp "$src/tests/live/data/compliment-2of3/"* "$dir/"
    "${runner[@]}" "$tools" roadgrid play --data-dir "$dir" --clock "2027-01-04 10:00:00" \
      --remote-config "$src/tests/roadgrid/data/no-boss.json" --until-level 32 > "$dir.out" 2>&1 ||
      fail "the play exited $?: $(tail -1 "$dir.out")"
    out=$(plain < "$dir.out")
    rm -f "$dir.out"
    has "$out" '^compliment 0 CT_FinishLevel 3/3$'
    [ "$(printf '%s\n' "$out" | grep -c -E '^compliment 0 paid [0-9]+$')" = 1 ] || fail "slot 0 was not paid exactly once"
    has "$out" '^compliment 0 next [A-Za-z_]+ wait 2027-01-04 10:1'
    printf 'wait 8\nquit\n' > "$dir/s"
    run --clock "2027-01-04 10:05:00" --script "$dir/s" | grep -q -E '^compliment [0-2] paid ' && fail "the relaunch paid again"
    ;;
  boss)
    cp "$src/tests/live/data/boss-5of8/"* "$dir/"
    mkdir "$dir/assets" && cp -r "$src/assets/." "$dir/assets/"
    python3 -c "
import json,sys
p=sys.argv[1]+'/GameAssets/ShopDatabase.json'; d=json.load(open(p)); d['TrailUnlockLevel']=[0,3,8]; json.dump(d,open(p,'w'))" "$dir/assets"
    out=$(run --assets "$dir/assets" --clock "2027-01-04 10:00:00" --script "$src/tests/live/scripts/boss-skip.txt")
    has "$out" '^dialog show BossDialog$'
    has "$out" '^ui UIDialogController/Dialogs/BossDialog/.*/txtGiftProcess .*text="5 / 8"'
    has "$out" '^boss skip 10$'
    has "$out" '^level start Classic 10$'
    ;;
  *) echo "unknown case $case"; exit 2 ;;
esac
echo "ok $case"
