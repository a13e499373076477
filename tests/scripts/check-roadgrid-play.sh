#!/bin/sh
# vexlo-tools roadgrid play in the headless game.
#   main UNTIL: from a copy of the classic-0 profile with bosses off, every level up to UNTIL is won
#     in order at the first try (no car sent before its way was clear), each first-time dialog opens and closes on the level the checker's
#     features line names, the profile ends at UNTIL with one successful level end per level, and a
#     second run on a fresh copy prints the same level, coin and compliment lines and writes the same script.
#   boss: from the start-boss profile the crash loses the boss level on "hit_car", the revive's
#     video puts both cars back and the level is won, claimed and left for home.
#   main UNTIL FROM: the same for the range from FROM, on a copy of that profile moved to FROM with
#     every once-only explanation seen.
# Usage: check-roadgrid-play.sh VEXLO_TOOLS ASSETS_DIR DATA_DIR main UNTIL [FROM] | boss
tools="$1"; assets="$2"; data="$3"; what="$4"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
clock="2027-01-04 10:00:00"
plain() { sed -E 's/^\[[0-9.]+\] //' "$1"; }
field() { python3 -c "import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])" "$1" "$2"; }

main_run() {  # folder: a fresh copy played to UNTIL, its output in folder.out
  mkdir "$1" && cp -r "$data/classic0/." "$1"
  [ "$from" = 0 ] || python3 -c "
import json,sys
d,n=sys.argv[1],int(sys.argv[2])
p=json.load(open(d+'/UserProfileData')); p['CurrentlevelClassic']=p['CurrentLevelNormal']=n
json.dump(p,open(d+'/UserProfileData','w'))
s=json.load(open(d+'/ShopSave'))
for k in ('IsDoubleTrackTutorialShowed','IsPedestrianTutorialShowed','IsTrafficLightTutorialShowed','IsBoulderTutorialShowed'): s[k]=True
s['IsFirstTimeUsingBooster']=False
json.dump(s,open(d+'/ShopSave','w'))" "$1" "$from"
  ${VEXLO_EMULATOR} "$tools" roadgrid play --data-dir "$1" --clock "$clock" --remote-config "$data/no-boss.json" \
    --until-level "$until" --script-out "$1/run.txt" > "$1.out" 2>&1 || fail "the main run exited $?: $(tail -1 "$1.out")"
}

if [ "$what" = main ]; then
  until="$5"; from="${6:-0}"; count=$((until - from))
  main_run "$dir/a"
  # Every level won in order at the first try: the player waits for walkers and lights.
  wins=$(plain "$dir/a.out" | grep -E '^level win ' | tr '\n' '|')
  want=$(seq "$from" $((until - 1)) | sed 's/^/level win Classic /' | tr '\n' '|')
  [ "$wins" = "$want" ] || fail "the win lines were '$wins'"
  lost=$(plain "$dir/a.out" | sed -n 's/^level lose Classic //p' | tr '\n' ' ')
  [ -z "$lost" ] || fail "levels lost before their win: $lost($(grep '^play lost' "$dir/a.out" | sort | uniq -c | tr '\n' ';'))"
  tail -1 "$dir/a.out" | grep -q -x "played $count won $count retries 0" || fail "last line '$(tail -1 "$dir/a.out")'"
  ! grep -q '^play wait .*, then goes$' "$dir/a.out" || fail "a car went without its way clear: $(grep ', then goes$' "$dir/a.out" | head -1)"
  # Each first-time dialog on the level the checker names for its feature (those within the run).
  features=$(${VEXLO_EMULATOR} "$tools" levels check "$assets/Levels" | sed -n 's/^roadgrid-main features //p')
  shown=$(plain "$dir/a.out" | awk '$1 == "level" && $2 == "start" { level = $4 }
    $1 == "dialog" && $3 ~ /^(TutorialTwoLaneRoad|PedestrianTutorial|TrafficLightTutorial|BulldozerTutorial)Dialog$/ { print $2, $3, level }' | tr '\n' '|')
  expect=""
  set -- $features
  for pair in "TutorialTwoLaneRoadDialog $2" "PedestrianTutorialDialog $4" "TrafficLightTutorialDialog $6" "BulldozerTutorialDialog $8"; do
    set -- $pair
    case "$2" in '' | *[!0-9]*) continue ;; esac
    [ "$2" -ge "$from" ] && [ "$2" -lt "$until" ] && expect="${expect}show $1 $2|hide $1 $2|"
  done
  [ "$shown" = "$expect" ] || fail "first-time dialogs '$shown', not '$expect'"
  [ "$(field "$dir/a/UserProfileData" CurrentlevelClassic)" = "$until" ] || fail "the profile did not end at $until"
  ends=$(python3 -c "
import json,sys
ends=[json.loads(l)['params'] for l in open(sys.argv[1]) if json.loads(l).get('event')=='level_end']
print(sum(1 for e in ends if e.get('success')=='True'))" "$dir/a/analytics.jsonl")
  [ "$ends" = "$count" ] || fail "$ends successful level ends, not $count"
  main_run "$dir/b"
  # At a fixed clock the compliments draw and pay alike too, whatever the machine's load.
  keep() { plain "$1" | grep -E '^(level|coins|compliment) '; }
  [ "$(keep "$dir/a.out")" = "$(keep "$dir/b.out")" ] || fail "the second run's level, coin or compliment lines differ"
  cmp -s "$dir/a/run.txt" "$dir/b/run.txt" || fail "the second run wrote a different script"
  echo "roadgrid play main ok"
  exit 0
fi

[ "$what" = boss ] || fail "unknown check '$what'"
mkdir "$dir/boss" && cp -r "$data/start-boss/." "$dir/boss"
b=$(field "$dir/boss/UserProfileData" CurrentLevelBoss)
${VEXLO_EMULATOR} "$tools" roadgrid play --data-dir "$dir/boss" --clock "$clock" --boss --boss-crash > "$dir/boss.out" 2>&1 ||
  fail "the boss run exited $?: $(tail -1 "$dir/boss.out")"
order=$(plain "$dir/boss.out" | grep -n -x -e "play enter Boss $b" -e "level start Boss $b" -e "level lose Boss $b" \
  -e "dialog show FailDialog" -e "ad rewarded rv_revive watched" -e "play cars [0-9]* [0-9]* back on their start cells" \
  -e "level win Boss $b" -e "dialog show DialogMainMenu" | cut -d: -f2- | sed -E 's/^play cars [0-9]+ [0-9]+ /play cars /' |
  uniq | tr '\n' '|')
want="play enter Boss $b|level start Boss $b|level lose Boss $b|dialog show FailDialog|ad rewarded rv_revive watched|play cars back on their start cells|level win Boss $b|dialog show DialogMainMenu|"
case "$order" in *"$want") ;; *) fail "the boss run's lines were '$order'" ;; esac
grep '"level_end"' "$dir/boss/analytics.jsonl" | grep -q '"param_placement": "hit_car"' || fail "no hit_car level end"
grep -q -x 'played 1 won 1 retries 0' "$dir/boss.out" || fail "last line '$(tail -1 "$dir/boss.out")'"
echo "roadgrid play boss ok"
