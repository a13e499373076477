#!/usr/bin/env bash
# The tasks in the headless game, as a player meets them:
#   check-tasks.sh VEXLO DATA SCRIPT once   a copy of the tasks-55 folder: the finished no-hit task
#     is collected (+40 into 95/100) and the 60-star box opens and pays; a second run on the same
#     folder collects and pays nothing, and the coins stay.
#   check-tasks.sh VEXLO DATA SCRIPT sunday  a player on Sunday 23:58 with the dialog open: both
#     lists drawn at the start and again after midnight, five daily rows before and after.
# VEXLO_EMULATOR (a cross build's runner) prefixes the run.
set -euo pipefail
vexlo=$1; data=$2; script=$3; case=$4
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
read -r -a runner <<< "${VEXLO_EMULATOR:-}"
fail() { echo "FAIL: $*"; exit 1; }
plain() { sed -E 's/^\[[0-9.]+\] //'; }
coins() { python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['Coin'])" "$dir/UserProfileData"; }
count() { printf '%s\n' "$1" | grep -c -F -x -- "$2" || true; }
case $case in
  once)
    cp "$data"/* "$dir/"
    first=$("${runner[@]}" "$vexlo" --headless --data-dir "$dir" --clock "2027-01-06 10:00:00" --script "$script" | plain)
    for line in "task collect D_FinishNoHit +40 daily 95/100" "task box daily60" "coins 200"; do
      [ "$(count "$first" "$line")" = 1 ] || fail "the first run did not say '$line' once"
    done
    grep -q '"event": "TaskComplete", "params": {"param_placement": "finish_levelnohit"}' "$dir/analytics.jsonl" || fail "no TaskComplete"
    grep -q '"event": "TaskReward", "params": {"param_placement": "daily60"}' "$dir/analytics.jsonl" || fail "no TaskReward"
    [ "$(coins)" = 200 ] || fail "the coins were $(coins) after the first run"
    rm "$dir/analytics.jsonl"
    second=$("${runner[@]}" "$vexlo" --headless --data-dir "$dir" --clock "2027-01-06 10:00:00" --script "$script" | plain)
    printf '%s\n' "$second" | grep -q -E '^task (collect|box) ' && fail "the second run collected again"
    grep -q -E '"event": "Task(Complete|Reward)"' "$dir/analytics.jsonl" && fail "the second run reported again"
    [ "$(coins)" = 200 ] || fail "the coins were $(coins) after the second run"
    ;;
  sunday)
    echo '{"CurrentBusOutLevel": 3, "CurrentlevelClassic": 8, "IsTutorialBusOutLevel1": true}' > "$dir/UserProfileData"
    home=UIDialogController/Dialogs/DialogMainMenu
    printf 'wait 8\ntap %s/BottomBar/_tabSystem/Mission\nwait 2\ndump ui\nwait 150\ndump ui\nquit\n' "$home" > "$dir/script"
    out=$("${runner[@]}" "$vexlo" --headless --data-dir "$dir" --clock "2027-01-10 23:58:00" --script "$dir/script")
    order=$(printf '%s\n' "$out" | plain | grep -E '^(task reset (weekly|daily)|dialog show TasksDialog|input dump ui)' | cut -d' ' -f1-3 | tr '\n' '|')
    want="task reset weekly|task reset daily|dialog show TasksDialog|input dump ui|task reset weekly|task reset daily|input dump ui|"
    [ "$order" = "$want" ] || fail "the order was '$order'"
    rows='ui UIDialogController/Dialogs/TasksDialog/_pnlContent/TasksPanel/DailyView/DailyContent/[A-Za-z_]+ active=1'
    [ "$(printf '%s\n' "$out" | plain | grep -c -E "^$rows")" = 10 ] || fail "not five daily rows in each dump"
    ;;
  *) echo "unknown case $case"; exit 2 ;;
esac
echo "ok $case"
