#!/bin/sh
# The city from outside: vexlo-tools city check over the shipped and a broken copy of the assets
# (houses, path groups, the city list);
# the greedy player's figures on the shipped prices; the headless game redrawing overdue decor
# offers once the home screen shows, the next refresh written at quit; an edited city record
# repaired with a warning per repair; a scripted player building, collecting and going home.
# Usage: check-city.sh VEXLO VEXLO_TOOLS ASSETS
game="$1" tools="$2" assets="$3"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$(${VEXLO_EMULATOR} "$tools" city check) || fail "check exited $?: $out"
printf '%s\n' "$out" | grep -q -x "city houses 8 decor [0-9]* tutorial-decor ok income-rows [0-9]* path-groups [0-9]* cities 1" || fail "check printed: $out"
mkdir -p "$dir/broken/GameAssets"
cp "$assets/GameAssets/AssetIncomeSO.json" "$dir/broken/GameAssets/"
python3 - "$assets/GameAssets/CityDefinesData.json" "$dir/broken/GameAssets/CityDefinesData.json" <<'PY' || fail "cannot edit the copy"
import json, sys
city = json.load(open(sys.argv[1]))
houses = city["ListHouseData"]
houses[3]["HouseId"] = "4"
houses[2]["OrthographicSize"] = 7.5
houses[0]["listItem"] = houses[0]["listItem"][:5]
json.dump(city, open(sys.argv[2], "w"))
PY
mkdir -p "$dir/broken/GameAssets/City"
cp "$assets/GameAssets/SceneGameManagerSettings.json" "$dir/broken/GameAssets/"
python3 - "$assets/GameAssets" "$dir/broken/GameAssets" <<'PY' || fail "cannot edit the layout copy"
import json, sys
layout = json.load(open(sys.argv[1] + "/City/BuildCity1.json"))
layout["pathGroups"][0]["houses"] = [0, 9]
json.dump(layout, open(sys.argv[2] + "/City/BuildCity1.json", "w"))
cities = json.load(open(sys.argv[1] + "/ChangeCityDialogSettings.json"))
cities["_listCityInfoSO"].append(dict(cities["_listCityInfoSO"][0], CityID=2, SceneCityName="BuildCity 2"))
json.dump(cities, open(sys.argv[2] + "/ChangeCityDialogSettings.json", "w"))
PY
out=$(${VEXLO_EMULATOR} "$tools" city check --assets "$dir/broken"); rc=$?
[ $rc -eq 1 ] || fail "a broken copy exited $rc"
for rule in id size tutorial-decor path-group city-list; do
  printf '%s\n' "$out" | grep -q "^city bad $rule " || fail "no 'city bad $rule': $out"
done

# The shipped prices: a second house within the first hour, the whole city only after days of play.
out=$(${VEXLO_EMULATOR} "$tools" city sim --play-income 100 --hours 2000) || fail "sim exited $?: $(printf '%s' "$out" | tail -1)"
printf '%s\n' "$out" | grep -q -x "hour 1 coins [0-9]* houses 2 decor [0-9]*" || fail "no second house in the first hour"
hours=$(printf '%s\n' "$out" | sed -n 's/^complete at \([0-9]*\).*/\1/p')
[ -n "$hours" ] && [ "$hours" -ge 120 ] || fail "the city is complete too soon: $(printf '%s' "$out" | tail -1)"

start=$(python3 -c 'import datetime; print(int((datetime.datetime(2027, 1, 4, 10) - datetime.datetime(1970, 1, 1)).total_seconds()))')
printf 'wait 8\nquit\n' > "$dir/script.txt"
mkdir "$dir/offers"
echo '{"CurrentBusOutLevel": 3, "CurrentlevelClassic": 4}' > "$dir/offers/UserProfileData"
echo '{"ListHouseData": [{"HouseId": "0", "DecorHouseAvailable": [0, 1, 2]}], "TimeToRefreshDecor": 1}' > "$dir/offers/CitySaveData"
out=$(${VEXLO_EMULATOR} "$game" --headless --data-dir "$dir/offers" --clock "2027-01-04 10:00:00" --script "$dir/script.txt") ||
  fail "offers run exited $?"
[ "$(printf '%s\n' "$out" | grep -c '\] city offers 0 ')" -eq 1 ] || fail "not one redraw: $out"
printf '%s\n' "$out" | sed -n '/dialog show DialogMainMenu/,$p' | grep -q '\] city offers 0 ' || fail "the redraw came before the home screen"
python3 - "$dir/offers/CitySaveData" "$start" <<'PY' || fail "next refresh not saved: $(cat "$dir/offers/CitySaveData")"
import json, sys
due = json.load(open(sys.argv[1]))["TimeToRefreshDecor"] - (int(sys.argv[2]) + 600)
sys.exit(0 if 0 <= due <= 10 else 1)
PY

mkdir "$dir/repair"
echo '{"CurrentBusOutLevel": 3, "CurrentlevelClassic": 4}' > "$dir/repair/UserProfileData"
echo '{"ListHouseData": [{"HouseId": "x"}, {"HouseId": "0", "DecorHouseUnlocked": [42]}]}' > "$dir/repair/CitySaveData"
out=$(${VEXLO_EMULATOR} "$game" --headless --data-dir "$dir/repair" --clock "2027-01-04 10:00:00" --script "$dir/script.txt") ||
  fail "repair run exited $?"
[ "$(printf '%s\n' "$out" | grep -c 'log warn \[CitySaveData\] repaired')" -eq 2 ] || fail "not one warning per repair: $out"
printf '%s\n' "$out" | grep -q '^\[[0-9.]*\] frames ' || fail "the run did not end cleanly"
# A player builds house 1, collects it and goes home, by the shipped script over the fixture.
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir "$dir/build"
cp "$here/city/data/city15/"* "$dir/build/"
out=$(${VEXLO_EMULATOR} "$game" --headless --data-dir "$dir/build" --clock "2027-01-04 10:00:00" \
  --script "$here/city/scripts/build-collect.txt") || fail "build-collect run exited $?"
price=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["ListHouseData"][1]["PriceToUnlock"])' "$assets/GameAssets/CityDefinesData.json")
base=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["ListHouseData"][1]["BaseCoinToCollect"])' "$assets/GameAssets/CityDefinesData.json")
printf '%s\n' "$out" > "$dir/build.txt"
python3 - "$dir/build.txt" "$((500 - price))" "$base" <<'PY' || fail "build-collect printed out of order: $out"
import re, sys
lines = [re.sub(r"^\[[0-9.]*\] ", "", l.rstrip("\n")) for l in open(sys.argv[1])]
want = ["scene load BuildCity 1", "city panel show BuildHouse", "coins " + sys.argv[2], "city house 1 bought",
        "city collect 1 " + sys.argv[3], "dialog show DialogMainMenu"]
at = 0
for line in lines:
    if at < len(want) and line == want[at]:
        at += 1
sys.exit(0 if at == len(want) else 1)
PY
shows=$(printf '%s\n' "$out" | sed -n '1,/input tap /p' | grep -c '\] dialog show ')
[ "$shows" -eq 1 ] || fail "a pop-up before the first tap: $(printf '%s\n' "$out" | grep '\] dialog show ')"
python3 - "$dir/build" "$((500 - price + base))" <<'PY' || fail "build-collect saved: $(cat "$dir/build/UserProfileData") $(cat "$dir/build/CitySaveData")"
import json, sys
d = sys.argv[1]
assert json.load(open(d + "/UserProfileData"))["Coin"] == int(sys.argv[2])
assert [h["HouseId"] for h in json.load(open(d + "/CitySaveData"))["ListHouseData"]] == ["1"]
PY
echo "city checks passed"
