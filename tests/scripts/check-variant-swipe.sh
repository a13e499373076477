#!/usr/bin/env bash
# A switched-on swipe-board variant played headless from the home screen's mode button:
#   check-variant-swipe.sh VEXLO ROOT findcar   the find offer, its Play, the find level with its goal cards
#   check-variant-swipe.sh VEXLO ROOT msl       the classic level as the first of its stages
#   check-variant-swipe.sh TOOLS ROOT findcheck a find record without "Cars", or asking for more cars of a
#                                               colour than its board gives, checked alone, is refused
# VEXLO_EMULATOR (a cross build's runner) prefixes the run.
set -euo pipefail
vexlo=$1; root=$2; case=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
read -r -a runner <<< "${VEXLO_EMULATOR:-}"
# Classic level 4, past the first bus-out level.
echo '{"CurrentBusOutLevel": 3, "CurrentlevelClassic": 4, "LastLevelClassicCompletedBossMode": 4, "IsTutorialBusOutLevel1": false}' \
  > "$dir/UserProfileData"
if [ "$case" = findcheck ]; then
  mkdir -p "$dir/SwipeBoard"
  # One shipped find level, damaged one way, checked alone: the exit status and the reason.
  refused() {
    python3 - "$root/assets/Levels/SwipeBoard/findCarDatabase.json" "$dir/SwipeBoard/findCarDatabase.json" "$1" <<'PY'
import json, sys
db = json.load(open(sys.argv[1]))
level = db["levels"][0]
if sys.argv[3] == "no-cars":
    del level["Cars"]
else:
    # Five cars take the first five colours of car skin 0 in bottom-right order: one red car.
    assert len(level["movableObjects"]) == 5
    level["Cars"] = [{"color": 1, "count": 2}]
db["levels"] = [level]
json.dump(db, open(sys.argv[2], "w"))
PY
    set +e
    out=$("${runner[@]}" "$vexlo" levels check "$dir/SwipeBoard/findCarDatabase.json" 2>&1); rc=$?
    set -e
    [ "$rc" = 1 ] || { echo "$1: exit $rc, expected 1"; printf '%s\n' "$out"; exit 1; }
    printf '%s\n' "$out" | grep -q -F -- "$2" || { echo "$1: no reason given"; printf '%s\n' "$out"; exit 1; }
  }
  refused no-cars 'no find-car level'
  refused two-red 'asks for 2 cars of colour 1, its board gives 1'
  echo "variant ok ($case)"
  exit 0
fi
home=UIDialogController/Dialogs/DialogMainMenu
offer=UIDialogController/Dialogs/FindCarDialog/_pnlContent
case $case in
  findcar) printf 'wait 8\ntap %s/_btnBusOut\nwait 3\ntap %s/_btnPlay\nwait 8\ndump ui\nquit\n' "$home" "$offer" > "$dir/script"
           options=(--variant findcar --remote-config "$root/tests/swipeboard/data/find-on.json")
           expected=("dialog show FindCarDialog" "level start FindCar 0" 'hud txtLevel "Find Level 1"') ;;
  msl) printf 'wait 8\ntap %s/_btnBusOut\nwait 8\nquit\n' "$home" > "$dir/script"
       options=(--variant msl)
       expected=("level start Classic") ;;
  *) echo "unknown case $case"; exit 2 ;;
esac
out=$("${runner[@]}" "$vexlo" --headless "${options[@]}" --data-dir "$dir" --script "$dir/script")
stripped=$(printf '%s\n' "$out" | sed -E 's/^\[[0-9.]+\] //')
rest=$stripped
for e in "${expected[@]}"; do
  pos=$(printf '%s\n' "$rest" | grep -n -F -- "$e" | head -n 1 | cut -d: -f1 || true)
  if [ -z "$pos" ]; then echo "missing (in order): $e"; printf '%s\n' "$out" | tail -40; exit 1; fi
  rest=$(printf '%s\n' "$rest" | tail -n +"$((pos + 1))")
done
case $case in
  findcar) printf '%s\n' "$stripped" | grep -q -E '^ui .*_findCarRequestUI/_cardContain/ItemFindCarCardUI' ||
             { echo "the goal bar shows no card"; exit 1; } ;;
  msl) printf '%s\n' "$stripped" | grep -q -E '^hud _txtStage "Stages: 1/[0-9]+"' || { echo "no stage text"; exit 1; } ;;
esac
if printf '%s\n' "$stripped" | grep -q '^log error'; then echo "errors logged:"; printf '%s\n' "$stripped" | grep '^log error'; exit 1; fi
echo "variant ok ($case)"
