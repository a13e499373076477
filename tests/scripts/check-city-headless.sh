#!/bin/sh
# The city's scripted headless runs from their fixtures:
#  first-visit: a player with no coins walks the first-visit tutorial on house 0 and goes home; the
#    six steps in order with the free purchase, the first income and decor 5 among them, the
#    profile paid the income only, the free purchases reported as sinks, only house 0's path groups
#    alive;
#  unlock-go: a player at classic 15 gets the city's unlock offer, takes it and lands in the city;
#    the flag is saved and a second run offers it no more.
# Usage: check-city-headless.sh first-visit|unlock-go VEXLO SOURCE_DIR
mode="$1" game="$2" src="$3"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
defines="$src/assets/GameAssets/CityDefinesData.json"
run() { ${VEXLO_EMULATOR} "$game" --headless --data-dir "$dir/data" --clock "2027-01-04 10:00:00" --script "$1"; }

case "$mode" in
first-visit)
  mkdir "$dir/data"
  cp "$src/tests/city/data/city15/"* "$dir/data/"
  python3 - "$dir/data/UserProfileData" <<'PY' || fail "cannot edit the fixture"
import json, sys
profile = json.load(open(sys.argv[1]))
profile.update(Coin=0, IsPlayedTutorialCity=False)
json.dump(profile, open(sys.argv[1], "w"))
PY
  out=$(run "$src/tests/city/scripts/first-visit.txt") || fail "first visit exited $?"
  printf '%s\n' "$out" > "$dir/out.txt"
  python3 - "$dir/out.txt" "$defines" "$dir/data" <<'PY' || fail "first visit: $(tail -40 "$dir/out.txt")"
import json, re, sys
lines = [re.sub(r"^\[[0-9.]*\] ", "", l.rstrip("\n")) for l in open(sys.argv[1])]
house = json.load(open(sys.argv[2]))["ListHouseData"][0]
base, price = house["BaseCoinToCollect"], house["PriceToUnlock"]
steps = ["SelectBuildHouse", "TabToBuild", "ClaimCoin", "WaitCoinFly", "OpenDecorInterface", "BuyDecor"]
want = ["city tutorial " + s for s in steps[:2]] + ["city house 0 bought", "city tutorial ClaimCoin",
        "city collect 0 %d" % base, "city tutorial WaitCoinFly", "city tutorial OpenDecorInterface",
        "city tutorial BuyDecor", "city decor 0 5", "city tutorial done", "dialog show DialogMainMenu"]
at = 0
for line in lines:
    if at < len(want) and line == want[at]:
        at += 1
if at < len(want):
    sys.exit("missing in order: " + want[at])
groups = {}
for line in lines:
    m = re.match(r"scene (\S*/)?(HousePath_[0-9_]+) active=([01])", line)
    if m:
        groups[m.group(2)] = m.group(3)
if not groups:
    sys.exit("no path group in the dump")
for name, active in groups.items():
    houses = name.split("_")[1:]
    expect = "1" if houses == ["0"] else "0"
    if active != expect:
        sys.exit("%s active=%s" % (name, active))
profile = json.load(open(sys.argv[3] + "/UserProfileData"))
if profile["Coin"] != base or profile["IsPlayedTutorialCity"] is not True:
    sys.exit("profile: %s" % profile)
sinks = [json.loads(l)["params"] for l in open(sys.argv[3] + "/analytics.jsonl") if '"coin_sinks"' in l]
placements = [(p.get("placement"), p.get("value")) for p in sinks]
if ("building_build", price) not in placements:
    sys.exit("no build sink of %d: %s" % (price, placements))
decor_price = house["listItem"][5]["itemPrice"]
if ("building_upgrade", decor_price) not in placements:
    sys.exit("no upgrade sink of %d: %s" % (decor_price, placements))
PY
  ;;
unlock-go)
  mkdir "$dir/data"
  cp "$src/tests/city/data/unlock15/"* "$dir/data/"
  out=$(run "$src/tests/city/scripts/unlock-go.txt") || fail "unlock-go exited $?"
  printf '%s\n' "$out" | sed 's/^\[[0-9.]*\] //' > "$dir/out.txt"
  offer=$(grep -n -x "dialog show UnlockCityDialog" "$dir/out.txt" | head -1 | cut -d: -f1)
  city=$(grep -n -x "scene load BuildCity 1" "$dir/out.txt" | head -1 | cut -d: -f1)
  [ -n "$offer" ] && [ -n "$city" ] && [ "$offer" -lt "$city" ] || fail "no offer before the city: $(cat "$dir/out.txt")"
  python3 -c 'import json,sys; p=json.load(open(sys.argv[1])); sys.exit(0 if p["isUnlockCity"] and p["IsShowedTutorialTouchCity"] else 1)' \
    "$dir/data/UserProfileData" || fail "not saved: $(cat "$dir/data/UserProfileData")"
  printf 'wait 8\nquit\n' > "$dir/again.txt"
  out=$(run "$dir/again.txt") || fail "second run exited $?"
  printf '%s\n' "$out" | grep -q "dialog show UnlockCityDialog" && fail "offered again"
  ;;
*) fail "unknown mode $mode" ;;
esac
echo "city $mode passed"
