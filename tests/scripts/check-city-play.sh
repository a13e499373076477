#!/bin/sh
# vexlo-tools city play in the headless game, on a profile that has just reached the city.
#   main: the unlock offer into the city (its scene loaded once for both visits), the six tutorial
#     steps, home, six bus-out wins, a house and a decor bought with coins the balance paid just
#     then, the hour away and the collect-all paying what the record held; the last lines sum the
#     city and a ledger that the saved profile and analytics.jsonl agree with.
#   same: a second copy played the same way prints the same city, level and coin lines and writes
#     the same script; `vexlo --headless --script` plays that script on a third copy to the same lines.
#   restart: the played folder booted three hours on with --revisit: no tutorial and no offer,
#     every bought house built with its ring showing what it pays, the collect-all paying that, the
#     houses and decor as they were left; a revisit that meets the unlock offer fails.
#   ad: the built city of tests/city/data/built with 120 coins: once the coins pay for no offer of
#     the house whose decor is offered for a video, the video plays out and that decor is built
#     without a coin, saved; the ledger opens at the 120 and adds up to the balance saved.
# Usage: check-city-play.sh VEXLO_TOOLS VEXLO SOURCE_DIR main|same|restart|ad
tools="$1"; vexlo="$2"; src="$3"; what="$4"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
plain() { sed -E 's/^\[[0-9.]+\] //' "$1"; }
clock="2027-01-04 10:00:00"

play() {  # folder: a copy of the fixture played, its output in folder.out
  mkdir "$1"
  cp -r "$src/tests/city/data/unlocked/." "$1"
  ${VEXLO_EMULATOR} "$tools" city play --data-dir "$1" --clock "$clock" --levels 6 --away 3700 \
    --script-out "$1/city.txt" > "$1.out" 2>&1 || fail "city play exited $?: $(tail -3 "$1.out")"
}

case "$what" in
main)
  play "$dir/a"
  python3 - "$dir/a" "$src/assets/GameAssets/CityDefinesData.json" <<'PY' || fail "the main run: $(tail -5 "$dir/a.out")"
import json, re, sys
d, defines = sys.argv[1], json.load(open(sys.argv[2]))["ListHouseData"]
lines = [re.sub(r"^\[[0-9.]+\] ", "", l.rstrip("\n")) for l in open(d + ".out")]
steps = ["SelectBuildHouse", "TabToBuild", "ClaimCoin", "WaitCoinFly", "OpenDecorInterface", "BuyDecor"]
want = ["dialog show UnlockCityDialog", "scene load BuildCity 1"] + ["city tutorial " + s for s in steps] + \
       ["city tutorial done", "dialog show DialogMainMenu"] + ["level win BusOut %d" % k for k in range(1, 7)] + \
       ["input focus lost 3700"]
at = 0
for i, line in enumerate(lines):
    if at < len(want) and line == want[at]:
        at += 1
        if at == len(want):
            away = i
if at < len(want):
    sys.exit("missing in order: " + want[at])
if lines.count("scene load BuildCity 1") != 1:
    sys.exit("the city scene was loaded %d times" % lines.count("scene load BuildCity 1"))
if any(l.startswith("log error") for l in lines):
    sys.exit("an error was logged")
expect = [i for i in range(away, len(lines)) if lines[i].startswith("expect collect-all ")]
m = re.fullmatch(r"expect collect-all ([0-9]+)", lines[expect[0]]) if expect else None
if not m or int(m.group(1)) <= 0 or "input focus gained" not in lines[away:expect[0]]:
    sys.exit("no positive expectation once the focus came back")
if "city collect-all %s x1" % m.group(1) not in lines[expect[0]:]:
    sys.exit("the collect-all did not pay the %s expected" % m.group(1))

# A purchase paid by the balance just then: the coins line before it fell by the price.
def paid(i, price):
    coins = [int(l.split()[1]) for l in lines[:i] if re.fullmatch(r"coins -?[0-9]+", l)]
    return len(coins) >= 2 and coins[-2] - coins[-1] == price
bought = [(i, re.fullmatch(r"city house ([0-9]+) bought", l)) for i, l in enumerate(lines)]
bought = [(i, int(m.group(1))) for i, m in bought if m]
if not any(paid(i, defines[h]["PriceToUnlock"]) for i, h in bought):
    sys.exit("no house was paid for with coins: %s" % bought)
decor = [(i, re.fullmatch(r"city decor ([0-9]+) ([0-9]+)", l)) for i, l in enumerate(lines)]
decor = [(i, int(m.group(1)), int(m.group(2))) for i, m in decor if m]
if not any(paid(i, defines[h]["listItem"][k]["itemPrice"]) for i, h, k in decor):
    sys.exit("no decor was paid for with coins: %s" % decor)

city = re.fullmatch(r"city houses ([0-9]+) decor ([0-9]+) coins (-?[0-9]+)", lines[-2])
ledger = re.fullmatch(r"ledger opening ([0-9]+) sources ([0-9]+) sinks ([0-9]+) free ([0-9]+) unlogged ([0-9]+) balance (-?[0-9]+)",
                      lines[-1])
if not city or not ledger:
    sys.exit("last lines %s" % lines[-2:])
h, n, c = map(int, city.groups())
o, s, k, f, u, b = map(int, ledger.groups())
if h < 2 or n < 2:
    sys.exit("only %d houses and %d decor" % (h, n))
profile = json.load(open(d + "/UserProfileData"))
if b != c or c != profile["Coin"]:
    sys.exit("balance %d, city line %d, saved %d" % (b, c, profile["Coin"]))
events = [json.loads(l) for l in open(d + "/analytics.jsonl")]
flow = lambda name: sum(e["params"]["value"] for e in events if e.get("service") == "analytics" and e.get("event") == name)
if (flow("coin_sources"), flow("coin_sinks")) != (s, k):
    sys.exit("the ledger's %d and %d are not analytics' %d and %d" % (s, k, flow("coin_sources"), flow("coin_sinks")))
tutorial = defines[0]["PriceToUnlock"] + defines[0]["listItem"][5]["itemPrice"]
unlogged = sum(int(m.group(1)) for m in (re.fullmatch(r"(?:city collect [0-9]+|compliment \S+ paid) ([0-9]+)", l)
                                         for l in lines) if m)
if o != 0 or f != tutorial or u != unlogged or s - k + f + u != c:
    sys.exit("the ledger does not add up: %s" % lines[-1])
record = json.load(open(d + "/CitySaveData"))
if len(record["ListHouseData"]) != h or sum(len(x["DecorHouseUnlocked"]) for x in record["ListHouseData"]) != n:
    sys.exit("the saved city is not the one summed")
PY
  ;;
same)
  play "$dir/a"
  play "$dir/b"
  keep() { plain "$1" | grep -E '^(city|level|coins) '; }
  [ "$(keep "$dir/a.out")" = "$(keep "$dir/b.out")" ] || fail "a second copy played differently"
  cmp -s "$dir/a/city.txt" "$dir/b/city.txt" || fail "a second copy wrote another script"
  mkdir "$dir/c"
  cp -r "$src/tests/city/data/unlocked/." "$dir/c"
  ${VEXLO_EMULATOR} "$vexlo" --headless --data-dir "$dir/c" --clock "$clock" --script "$dir/a/city.txt" > "$dir/c.out" 2>&1 ||
    fail "the replay exited $?"
  # The tool's own summary lines are no game lines.
  keep "$dir/a.out" | grep -v -E '^city houses [0-9]+ decor ' > "$dir/a.keep"
  keep "$dir/c.out" > "$dir/c.keep"
  cmp -s "$dir/a.keep" "$dir/c.keep" || fail "the replay's lines differ: $(diff "$dir/a.keep" "$dir/c.keep" | head -5)"
  ;;
restart)
  play "$dir/a"
  cp "$dir/a/CitySaveData" "$dir/a/run1.json"
  ${VEXLO_EMULATOR} "$tools" city play --data-dir "$dir/a" --clock "2027-01-04 13:00:00" --revisit > "$dir/r.out" 2>&1 ||
    fail "the revisit exited $?: $(tail -3 "$dir/r.out")"
  # A player who never came to the city meets its offer: that is no revisit.
  mkdir "$dir/u"
  cp -r "$src/tests/city/data/unlocked/." "$dir/u"
  ${VEXLO_EMULATOR} "$tools" city play --data-dir "$dir/u" --clock "$clock" --revisit > "$dir/u.out" 2>&1 &&
    fail "a revisit that met the unlock offer exited 0"
  grep -q "unlock offer showed again" "$dir/u.out" || fail "the refused revisit said: $(tail -1 "$dir/u.out")"
  coins=$(plain "$dir/a.out" | sed -n -E 's/^city houses [0-9]+ decor [0-9]+ coins (-?[0-9]+)$/\1/p')
  python3 - "$dir/r.out" "$dir/a" "$coins" <<'PY' || fail "the revisit: $(tail -5 "$dir/r.out")"
import json, re, sys
out, d, coins = sys.argv[1], sys.argv[2], int(sys.argv[3])
lines = [re.sub(r"^\[[0-9.]+\] ", "", l.rstrip("\n")) for l in open(out)]
for bad in ("city tutorial", "dialog show UnlockCityDialog", "log error"):
    if any(l.startswith(bad) for l in lines):
        sys.exit("the revisit printed " + bad)
run1 = json.load(open(d + "/run1.json"))["ListHouseData"]
saved = json.load(open(d + "/CitySaveData"))["ListHouseData"]
if [(h["HouseId"], h["DecorHouseUnlocked"]) for h in run1] != [(h["HouseId"], h["DecorHouseUnlocked"]) for h in saved]:
    sys.exit("the houses and decor changed")
m = [re.fullmatch(r"expect collect-all ([0-9]+)", l) for l in lines]
m = [x for x in m if x]
if len(m) != 1 or int(m[0].group(1)) <= 0:
    sys.exit("no positive expectation")
n2 = int(m[0].group(1))
total = 0
for house in run1:
    ring = "House_%s/CountDownGold/Ring/" % house["HouseId"]
    text = [re.search(r'text="\+([0-9]+)"', l) for l in lines if l.startswith("ui ") and ring + "_txtCollectCoin" in l]
    text = [t for t in text if t]
    if len(text) != 1:
        sys.exit("house %s's ring shows no amount" % house["HouseId"])
    total += int(text[0].group(1))
    for look, active in (("House", "1"), ("Plot", "0")):
        seen = [l for l in lines if re.fullmatch(r"scene (\S*/)?House_%s/%s active=[01].*" % (house["HouseId"], look), l)]
        if len(seen) != 1 or "active=" + active not in seen[0]:
            sys.exit("house %s's %s: %s" % (house["HouseId"], look, seen))
if total != n2:
    sys.exit("the rings show %d, the expectation %d" % (total, n2))
at = lines.index("city collect-all %d x1" % n2) if "city collect-all %d x1" % n2 in lines else sys.exit("no collect-all of %d" % n2)
if "coins %d" % (coins + n2) not in lines[at:]:
    sys.exit("the balance never came to %d" % (coins + n2))
PY
  ;;
ad)
  mkdir "$dir/a"
  cp -r "$src/tests/city/data/built/." "$dir/a"
  ${VEXLO_EMULATOR} "$tools" city play --data-dir "$dir/a" --clock "$clock" > "$dir/a.out" 2>&1 ||
    fail "city play exited $?: $(tail -3 "$dir/a.out")"
  python3 - "$dir/a" "$src/tests/city/data/built" <<'PY' || fail "the ad decor run: $(tail -5 "$dir/a.out")"
import json, re, sys
d, fixture = sys.argv[1], sys.argv[2]
lines = [re.sub(r"^\[[0-9.]+\] ", "", l.rstrip("\n")) for l in open(d + ".out")]
offered = [(x["HouseId"], x["DecorIdAds"]) for x in json.load(open(fixture + "/CitySaveData"))["ListHouseData"] if x["DecorIdAds"] >= 0]
if len(offered) != 1:
    sys.exit("the fixture offers %s for videos, not one decor" % offered)
house, decor = offered[0]
try:
    shown = lines.index("ad rewarded rv_asset shown")
    watched = lines.index("ad rewarded rv_asset watched", shown)
except ValueError:
    sys.exit("no video was shown and watched")
built = next((i for i in range(watched, len(lines)) if lines[i].startswith("city decor ")), None)
if built is None or lines[built] != "city decor %s %d" % (house, decor):
    sys.exit("the video built %s, not house %s's decor %d" % (lines[built] if built else "nothing", house, decor))
coins = lambda end: [l for l in lines[:end] if re.fullmatch(r"coins -?[0-9]+", l)][-1]
if coins(shown) != coins(built):
    sys.exit("the video decor moved the balance from '%s' to '%s'" % (coins(shown), coins(built)))
saved = {x["HouseId"]: x["DecorHouseUnlocked"] for x in json.load(open(d + "/CitySaveData"))["ListHouseData"]}
if decor not in saved.get(house, []):
    sys.exit("house %s's decor %d was not saved" % (house, decor))
city = re.fullmatch(r"city houses [0-9]+ decor [0-9]+ coins (-?[0-9]+)", lines[-2])
ledger = re.fullmatch(r"ledger opening ([0-9]+) sources ([0-9]+) sinks ([0-9]+) free ([0-9]+) unlogged ([0-9]+) balance (-?[0-9]+)",
                      lines[-1])
if not city or not ledger:
    sys.exit("last lines %s" % lines[-2:])
o, s, k, f, u, b = map(int, ledger.groups())
start = json.load(open(fixture + "/UserProfileData"))["Coin"]
saved_coins = json.load(open(d + "/UserProfileData"))["Coin"]
if o != start or o + s - k + f + u != b or b != int(city.group(1)) or b != saved_coins:
    sys.exit("the ledger '%s' does not open at %d and add up to the %d saved" % (lines[-1], start, saved_coins))
PY
  ;;
*) fail "unknown check '$what'" ;;
esac
echo "city play $what ok"
