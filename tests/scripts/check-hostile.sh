#!/usr/bin/env bash
# Hostile level files, scripts, screen sizes and saved records given to every tool and to the game:
# each case exits with its code and says why in the line named, within a bound (never a hang),
# and a damaged saved file is kept aside, never overwritten.
#   check-hostile.sh VEXLO VEXLO_TOOLS FIXTURES   (FIXTURES: tests/busout/fixtures)
# VEXLO_EMULATOR (a cross build's runner) prefixes every run.
set -uo pipefail
vexlo=$1; tools=$2; fixtures=$3
read -r -a runner <<< "${VEXLO_EMULATOR:-}"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0

# case RC NEEDLE CMD...: exits RC within the bound with NEEDLE in its output; a usage fault (2)
# prints one line on stderr and nothing on stdout.
case_() {
  local rc=$1 needle=$2; shift 2
  timeout 600 "${runner[@]}" "$@" >"$dir/out" 2>"$dir/err"
  local got=$?
  if [ "$got" -ne "$rc" ] || ! cat "$dir/out" "$dir/err" | grep -q -F -- "$needle" ||
     { [ "$rc" -eq 2 ] && { [ "$(wc -l <"$dir/err")" -ne 1 ] || [ -s "$dir/out" ]; }; }; then
    echo "FAIL (exit $got, want $rc with '$needle'): $*"; tail -3 "$dir/err"; tail -3 "$dir/out"; failed=1
  fi
}

# Level files: one level of the hard fixture set, bent.
python3 - "$fixtures/hard.json" "$dir" <<'PY'
import json, sys, copy
level = json.load(open(sys.argv[1]))["levelData"][0]
out = sys.argv[2]
def write(name, change):
    one = copy.deepcopy(level); change(one)
    json.dump({"levelData": [one]}, open(f"{out}/{name}.json", "w"))
write("car-int-min", lambda l: l["_listCars"][0]["GridPos"].update(x=-2147483648))
write("car-int-max", lambda l: l["_listCars"][0]["GridPos"].update(y=2147483647))
write("huge-size", lambda l: l.update(_width=2147483647, _height=2147483647))
write("many-cars", lambda l: l.update(_listCars=[l["_listCars"][0]] * 60000))
write("car-1e30", lambda l: l["_listCars"][0]["GridPos"].update(x=1e30))
write("size-string", lambda l: l.update(_width="nine"))
text = json.dumps({"levelData": [level]})
open(f"{out}/truncated.json", "w").write(text[: len(text) // 2])
open(f"{out}/deep.json", "w").write('{"levelData": ' + "[" * 50000 + "]" * 50000 + "}")
open(f"{out}/binary.json", "wb").write(bytes(range(256)) * 64)
PY
for f in car-int-min car-int-max; do
  case_ 1 "outside the grid" "$tools" levels check --busout "$dir/$f.json"
  case_ 1 "outside the grid" "$tools" levels check "$dir/$f.json"
  case_ 1 "outside the grid" "$tools" busout build "$dir/$f.json" 0
  case_ 1 "outside the grid" "$tools" busout run "$dir/$f.json" 0 --taps 0
  case_ 1 "outside the grid" "$tools" roadgrid build "$dir/$f.json" 0
  case_ 1 "outside the grid" "$tools" roadgrid map "$dir/$f.json" 0
done
case_ 1 "size 2147483647x2147483647 outside 1..40" "$tools" levels check "$dir/huge-size.json"
case_ 1 "size 2147483647x2147483647 outside 1..40" "$tools" levels check --busout "$dir/huge-size.json"
case_ 1 "60000 cars, more than 200" "$tools" levels check "$dir/many-cars.json"
case_ 1 "60000 cars, more than 200" "$tools" busout build "$dir/many-cars.json" 0
for f in car-1e30 size-string truncated binary; do
  case_ 1 "error" "$tools" levels check "$dir/$f.json"
  case_ 1 "unusable level set" "$tools" busout build "$dir/$f.json" 0
  case_ 1 "unusable level set" "$tools" roadgrid build "$dir/$f.json" 0
  case_ 1 "unusable level set" "$tools" roadgrid map "$dir/$f.json" 0
done
case_ 1 "nested deeper than 64" "$tools" levels check "$dir/deep.json"
case_ 1 "nested deeper than 64" "$tools" busout build "$dir/deep.json" 0
# A malformed or missing INDEX is a usage fault; an index past the set a bad input.
case_ 2 "INDEX wants a whole number, got 'x'" "$tools" busout build "$fixtures/hard.json" x
case_ 2 "INDEX wants a whole number, got 'abc'" "$tools" roadgrid build roadgrid-main abc
case_ 2 "give a level set (or file) and an INDEX" "$tools" busout build "$fixtures/hard.json"
case_ 2 "give a level set (or file) and an INDEX" "$tools" roadgrid build roadgrid-main
case_ 1 "no level '99999'" "$tools" busout build "$fixtures/hard.json" 99999
# An output that cannot be written is found before the work, and a device is never replaced.
case_ 1 "cannot write $dir/none/set.json" "$tools" busout gen --set hard --count 200 --seed 1 -o "$dir/none/set.json"
case_ 1 "/dev/null is not a regular file" "$tools" levels gen --set main --count 1 --seed 1 -o /dev/null
[ -c /dev/null ] || { echo "FAIL: /dev/null was replaced"; failed=1; }
# A player with no boss level open yet.
case_ 1 "no boss level is open for this player yet" "$tools" roadgrid play --boss --data-dir "$dir/fresh"

# Scripts: numbers out of bounds, unknown commands, binary bytes, a huge file.
script() { printf '%b' "$2" >"$dir/$1.txt"; }
script nan 'tapat nan 5\n';           case_ 2 "line 1: cannot read 'tapat nan 5'" "$vexlo" --headless --seconds 1 --script "$dir/nan.txt"
script inf 'drag 1 2 inf 4\n';        case_ 2 "cannot read 'drag 1 2 inf 4'" "$vexlo" --headless --seconds 1 --script "$dir/inf.txt"
script far 'tapat 1e308 5\n';         case_ 2 "(pixels from -1000000 to 1000000)" "$vexlo" --headless --seconds 1 --script "$dir/far.txt"
script negwait 'wait -1\n';           case_ 2 "(seconds from 0 to 31622400)" "$vexlo" --headless --seconds 1 --script "$dir/negwait.txt"
script bigwait 'wait 1e308\n';        case_ 2 "(seconds from 0 to 31622400)" "$vexlo" --headless --seconds 1 --script "$dir/bigwait.txt"
script fly 'wait 1\nfly away\n';      case_ 2 "line 2: unknown command 'fly' in 'fly away' (commands: wait S, tap PATH" "$vexlo" --headless --seconds 1 --script "$dir/fly.txt"
script binary '\x01\x02\xff\xfe\n';   case_ 2 "line 1: unknown command '????'" "$vexlo" --headless --seconds 1 --script "$dir/binary.txt"
script offscreen 'tapat -5 -5\ndrag 0 0 5000 -300\nquit\n'
case_ 0 "input quit" "$vexlo" --headless --seconds 5 --script "$dir/offscreen.txt"
python3 -c 'import sys; open(sys.argv[1], "w").write("x" * 100000 + "\n")' "$dir/longline.txt"
case_ 2 "unknown command 'xxxxxxxx" "$vexlo" --headless --seconds 1 --script "$dir/longline.txt"
[ "$(wc -c <"$dir/err")" -lt 400 ] || { echo "FAIL: a long script line was quoted whole"; failed=1; }
python3 -c 'import sys; open(sys.argv[1], "w").write("wait 0\n" * 3000000)' "$dir/huge.txt"
case_ 2 "is larger than 16 MiB" "$vexlo" --headless --seconds 1 --script "$dir/huge.txt"
case_ 2 "cannot read script" "$vexlo" --headless --seconds 1 --script "$dir"
case_ 2 "line 1: cannot read" "$tools" busout build "$fixtures/hard.json" 0 --script "$dir/nan.txt"

# Screen sizes: a phone's or a tablet's, either way up, and nothing else.
for bad in 0x0 1x1 100000x100000 -5x10 10x-5 16384x1 4294967297x1 199x400 4097x4000 300x901 540x1200x; do
  case_ 2 "--screen wants WxH (200 to 4096 pixels a side" "$vexlo" --headless --seconds 0.1 --screen "$bad"
done
for good in 540x1200 2400x1080 2048x2732 1080x2520; do
  case_ 0 "frames 6" "$vexlo" --headless --seconds 0.1 --screen "$good"
done

# Saved records: wrong types, truncation, huge arrays, a damaged instance id, numbers at limits.
record() {  # record NAME FILE TEXT: a returning player's folder with FILE damaged
  mkdir -p "$dir/$1"
  echo '{"CurrentBusOutLevel": 3, "CurrentlevelClassic": 4}' >"$dir/$1/UserProfileData"
  printf '%s' "$3" >"$dir/$1/$2"
}
kept() {  # kept NAME FILE TEXT: the damaged text survives under a .corrupt- name
  local copy; copy=$(ls "$dir/$1/$2".corrupt-* 2>/dev/null | head -1)
  [ -n "$copy" ] && [ "$(cat "$copy")" = "$3" ] || { echo "FAIL: the damaged $2 of $1 was not kept aside"; failed=1; }
}
damaged=('ShopSave|{"GachaTickets": "many"}' 'ShopSave|{"Coin": 5' 'CitySaveData|[1, 2' 'analytics-instance-id|not-an-id'
         'DailyWeeklyTaskSave|{"ListDailyTaskItem": 7}')
i=0
for entry in "${damaged[@]}"; do
  file=${entry%%|*}; text=${entry#*|}; i=$((i + 1))
  record "rec$i" "$file" "$text"
  case_ 0 "frames 300" "$vexlo" --headless --seconds 5 --data-dir "$dir/rec$i"
  kept "rec$i" "$file" "$text"
done
python3 -c 'import sys; open(sys.argv[1], "w").write("{\"GachaTickets\": 1, \"ListEnvironmentOwned\": [" + ",".join(["7"] * 2000000) + "]}")' "$dir/huge-array"
record hugearray ShopSave "$(cat "$dir/huge-array")"
case_ 0 "frames 300" "$vexlo" --headless --seconds 5 --data-dir "$dir/hugearray"
record race RacingProgressData '{"levelStartRacing": -2147483648, "racingLevel": 2147483647}'
case_ 0 "frames 300" "$vexlo" --headless --seconds 5 --data-dir "$dir/race"
printf '{"CityUnlock": 2147483647, "LevelUnlockGacha": -2147483648}' >"$dir/limits-remote.json"
record limits PlayerPrefs.json '{}'
case_ 0 "frames 300" "$vexlo" --headless --seconds 5 --data-dir "$dir/limits" --remote-config "$dir/limits-remote.json"

# The live player: its two required options and bad values are usage faults; a day on a returning
# player's folder (tests/live/data/week0, beside FIXTURES) with one record damaged, or with a damaged
# remote file, is played on and keeps the progress: the damaged text aside, the balance it started
# from, the two levels won.
live=$fixtures/../../live/data
clock="2027-01-04 10:00:00"
case_ 2 "a day wants --data-dir" "$tools" live play
case_ 2 "a day wants --data-dir" "$tools" live play --clock "$clock"
case_ 2 "a day wants --clock" "$tools" live play --data-dir "$dir/day"
case_ 2 '--clock wants "yyyy-MM-dd HH:mm:ss", got "2027-01-04 25:00:00"' "$tools" live play --data-dir "$dir/day" --clock "2027-01-04 25:00:00"
for bad in x -1 1e3 99999999999; do
  case_ 2 "bad --levels '$bad'" "$tools" live play --data-dir "$dir/day" --clock "$clock" --levels "$bad"
done
case_ 2 "missing value after --levels" "$tools" live play --data-dir "$dir/day" --clock "$clock" --levels
case_ 2 "an empty --script-out" "$tools" live play --data-dir "$dir/day" --clock "$clock" --script-out ""
case_ 2 "--data-dir /dev/null is not a folder" "$tools" live play --data-dir /dev/null --clock "$clock"
case_ 1 "cannot write $dir/none/day.txt" "$tools" live play --data-dir "$dir/day" --clock "$clock" --script-out "$dir/none/day.txt"
day() {  # day NAME REMOTE [FILE TEXT]: a day of two levels on a copy of week0 with 500 coins, FILE damaged
  mkdir -p "$dir/$1"
  cp -r "$live/week0/." "$dir/$1"
  python3 -c 'import json, sys; p = json.load(open(sys.argv[1])); p["Coin"] = 500; json.dump(p, open(sys.argv[1], "w"))' \
    "$dir/$1/UserProfileData"
  [ $# -lt 4 ] || printf '%s' "$4" >"$dir/$1/$3"
  case_ 0 "day coins" "$tools" live play --data-dir "$dir/$1" --clock "$clock" --remote-config "$2" --levels 2
  grep -q -x "play start coins 500 .*" "$dir/out" || { echo "FAIL: the day on $1 did not start from the saved 500 coins"; failed=1; }
  python3 -c 'import json, sys; sys.exit(json.load(open(sys.argv[1]))["CurrentlevelClassic"] != 26)' "$dir/$1/UserProfileData" ||
    { echo "FAIL: the day on $1 did not keep the two levels it won"; failed=1; }
}
damaged=('ShopSave|{"GachaTickets": "many"}' 'DailyWeeklyTaskSave|{"ListDailyTaskItem": 7}' 'ComplimentTaskSave|[1, 2'
         'LeaderboardProfileData|garbage' 'RacingProgressData|{"levelStartRacing": "x"}')
i=0
for entry in "${damaged[@]}"; do
  file=${entry%%|*}; text=${entry#*|}; i=$((i + 1))
  day "day$i" "$live/week.json" "$file" "$text"
  kept "day$i" "$file" "$text"
done
text=$(cat "$live/week.json")
printf '%s' "${text:0:300}" >"$dir/remote-truncated.json"
printf '\x00\x01\xff\xfe' >"$dir/remote-binary.json"
echo '{"TournamentRule": "x", "LeaderboardConfig": 5, "HardLevelRule": [1]}' >"$dir/remote-types.json"
echo '{"TournamentRule": {"numberLevelToWin": -2147483648, "timeEnd": 2147483647, "levelStartTournament": 1e30},
       "LeaderboardConfig": {"LevelUnlockRank": -5, "RanksData": []}}' >"$dir/remote-limits.json"
for remote in truncated binary types limits; do day "remote-$remote" "$dir/remote-$remote.json"; done
day remote-folder "$dir"
day remote-missing "$dir/none.json"
# An empty folder: a new player, whose daily tasks are still locked to a later level, plays the day.
case_ 0 "day coins" "$tools" live play --data-dir "$dir/dayfresh" --clock "$clock" --levels 2
# A new player's whole default day meets the challenge home tutorial, which holds every tab but
# Challenge: the day follows it (the first normal challenge unlocked, played and won) and still
# collects in "Mission" at its end.
case_ 0 "day coins" "$tools" live play --data-dir "$dir/daynew" --clock "$clock"
python3 - "$dir/out" "$dir/daynew/ChallengeSave" <<'PY' || { echo "FAIL: the new player's day did not follow the challenge tutorial"; failed=1; }
import json, re, sys
out = [re.sub(r'^\[[0-9.]+\] ', '', l.rstrip('\n')) for l in open(sys.argv[1])]
save = json.load(open(sys.argv[2]))
tutorial = out.index('play tutorial challenge')
enter = out.index('play enter Escapse normal 0', tutorial)
won = out.index('level win Escapse 0', enter)
last_mission = len(out) - 1 - out[::-1].index('play open Mission')
assert last_mission > won and 'play closed TasksDialog' in out[last_mission:], 'no collection in "Mission" after the challenge'
assert out[-1].startswith('day coins '), out[-1:]
assert save['_ChallengeTutorial'] == 2 and dict(save['DataNormalChallenge'])[0]['state'] == 4, save.get('_ChallengeTutorial')
PY
# A player past the city's unlock who never saw the city home tutorial: it holds every button but
# City's; the day goes to the city and back, then collects in "Mission" as usual.
mkdir -p "$dir/daycity"
cp -r "$live/week0/." "$dir/daycity"
python3 -c 'import json, sys; p = json.load(open(sys.argv[1])); p["IsShowedTutorialTouchCity"] = False; json.dump(p, open(sys.argv[1], "w"))' \
  "$dir/daycity/UserProfileData"
case_ 0 "play tutorial city" "$tools" live play --data-dir "$dir/daycity" --clock "$clock" --remote-config "$live/week.json" --levels 1
python3 - "$dir/out" "$dir/daycity/UserProfileData" <<'PY' || { echo "FAIL: the day did not follow the city tutorial"; failed=1; }
import json, re, sys
out = [re.sub(r'^\[[0-9.]+\] ', '', l.rstrip('\n')) for l in open(sys.argv[1])]
city = out.index('play tutorial city')
assert out.index('scene switch BuildCity 1', city) < out.index('play open Mission', city), 'no visit to the city before "Mission"'
assert json.load(open(sys.argv[2]))['IsShowedTutorialTouchCity'] is True
assert out[-1].startswith('day coins '), out[-1:]
PY
# A damaged profile starts the player afresh on the first bus-out level, which the day cannot play.
mkdir -p "$dir/dayprofile"
cp -r "$live/week0/." "$dir/dayprofile"
printf '{"Coin": 5' >"$dir/dayprofile/UserProfileData"
case_ 1 "the game never reached the home screen" "$tools" live play --data-dir "$dir/dayprofile" --clock "$clock" --levels 2
kept dayprofile UserProfileData '{"Coin": 5'

[ $failed -eq 0 ] && echo "hostile input ok"
exit $failed
