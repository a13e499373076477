#!/bin/sh
# vexlo-tools shop play on a returning player at classic level 20, end to end:
#   the run: the win and its claim, environment 1 taken for a video and put on, a video for coins,
#     a ticket spin paying a car and a video spin paying coins, car 0 then the won car put on; the
#     coins are the start plus every credit once, as analytics says;
#   a restart: shop state prints the same line, and the game shows the environment in use;
#   a damaged save: each record, then both, cut short; shop state restores the same line;
#   a quit mid-spin: the spin is paid before the quit's save;
#   the same game twice: the same lines and the same script, which vexlo replays.
# Usage: check-shop-play.sh VEXLO_TOOLS VEXLO ASSETS DATA
tools="$1"; vexlo="$2"; assets="$3"; data="$4"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
plain() { sed -E 's/^\[[0-9.]+\] //' "$1"; }
clock="2027-01-04 10:00:00"
fresh() { mkdir "$1" && cp -r "$data/classic20/." "$1"; }
play() {  # folder: a played copy of classic20, its output in folder.out
  fresh "$1"
  ${VEXLO_EMULATOR} "$tools" shop play --data-dir "$1" --clock "$clock" --remote-config "$data/coin-spins.json" \
    --script-out "$1/run.txt" > "$1.out" 2>&1 || fail "shop play exited $?: $(tail -1 "$1.out")"
}
state() {  # folder: shop state's output; exit code in $state_rc
  ${VEXLO_EMULATOR} "$tools" shop state --data-dir "$1" > "$1.state" 2>&1
  state_rc=$?
}
replay() {  # folder script: vexlo on a fresh copy playing the script, its output in folder.out
  fresh "$1"
  ${VEXLO_EMULATOR} "$vexlo" --headless --data-dir "$1" --clock "$clock" --remote-config "$data/coin-spins.json" \
    --script "$2" > "$1.out" 2>&1 || fail "vexlo --script $2 exited $?"
}

play "$dir/a"
tail -1 "$dir/a.out" | grep -q -x "played 1 took 1 spins 2" || fail "last line '$(tail -1 "$dir/a.out")'"
line=$(grep '^shop state ' "$dir/a.out")
python3 - "$dir/a" "$assets/GameAssets/FreeTheBusConfigSO.json" "$line" <<'EOF' || fail "the run's lines"
import json, re, sys
d, config, line = sys.argv[1], json.load(open(sys.argv[2]))["Data"], sys.argv[3]
stamped = [re.match(r"^\[([0-9.]+)\] (.*)$", l.rstrip("\n")) for l in open(d + ".out")]
lines = [(m.group(1), m.group(2)) for m in stamped if m]
text = [t for _, t in lines]
at = 0
def find(pattern, start):
    for i in range(start, len(text)):
        if re.fullmatch(pattern, text[i]):
            return i
    raise AssertionError(f"no '{pattern}' after line {start}: {text[start:start + 40]}")
# The counter 5 win pays the hard base: the counter then stands at 6, not 1 modulo 3.
base = config["CoinHard"]
order = [r"level win BusOut 5", f"coins {base}", r"dialog show ShopDialog", r"ad rewarded rv_shop_envi watched",
         r"skin own Environment 1 Shop", r"skin select Environment 1", r"ad rewarded AddCoins watched",
         f"coins {base + 30}", r"dialog show GachaDialog", r"gacha spin ticket", r"gacha prize car [1-9][0-9]*"]
for p in order:
    at = find(p, at) + 1
prize = at - 1
car = int(text[prize].split()[-1])
same = [t for s, t in lines if s == lines[prize][0]]
assert f"skin own Car {car} car_gacha" in same and "tickets 0" in same, f"the car prize's lines {same}"
at = find(r"ad rewarded rv_ticket watched", at) + 1
at = find(r"gacha spin video", at) + 1
at = find(r"gacha prize coins [0-9]+", at)
n = int(text[at].split()[-1])
assert 40 <= n <= 79, n
coins_lines = [t for t in text if re.fullmatch(r"coins -?[0-9]+", t)]
at = find(f"coins {base + 30 + n}", at) + 1
at = find(r"skin select Car 0", at) + 1
find(f"skin select Car {car}", at)
events = [json.loads(l) for l in open(d + "/analytics.jsonl")]
sources = [(e["params"].get("placement"), int(e["params"].get("amount", e["params"].get("value", 0))))
           for e in events if e.get("event") == "coin_sources" and e.get("service") == "analytics"]
assert sources.count(("busout_claim", base)) == 1, sources
assert sources.count(("gacha", n)) == 1, sources
credits = base + 30 + n + sum(v for p, v in sources if p not in ("busout_claim", "gacha"))
assert int(coins_lines[-1].split()[1]) == credits, f"last coins line {coins_lines[-1]}, credits {credits}"
assert json.load(open(d + "/UserProfileData"))["Coin"] == credits
want = (f"shop state owned Car 0 {car} Trail 0 Granny 0 Environment 0 1 selected Car {car} Trail 0 Granny 0 "
        f"Environment 1 tickets 0 coins {credits}")
assert line == want, f"'{line}' is not '{want}'"
EOF

# A restart: the records as saved, and the game's shop showing environment 1 in use.
state "$dir/a"
[ $state_rc -eq 0 ] || fail "shop state exited $state_rc"
[ "$(cat "$dir/a.state")" = "$line" ] || fail "shop state after the run: $(cat "$dir/a.state")"
cp -r "$dir/a" "$dir/r"
${VEXLO_EMULATOR} "$vexlo" --headless --data-dir "$dir/r" --clock "$clock" --script "$data/open-shop.txt" \
  > "$dir/r.out" 2>&1 || fail "the restart exited $?"
grep -q '_contentItemsEnviGiftbox/1/Selected active=1' "$dir/r.out" || fail "environment 1 is not shown in use"
! plain "$dir/r.out" | grep -q -E '^coins ' || fail "the restart moved the coins"

# Each record cut short on a copy of the played folder, then both: nothing lost, nothing paid twice.
for damaged in ShopSave UserProfileData "ShopSave UserProfileData"; do
  d="$dir/damaged-$(echo "$damaged" | tr ' ' '-')"
  cp -r "$dir/a" "$d"
  for f in $damaged; do head -c 40 "$d/$f" > "$d/x" && mv "$d/x" "$d/$f"; done
  state "$d"
  [ $state_rc -eq 0 ] || fail "shop state with $damaged damaged exited $state_rc"
  [ "$(head -1 "$d.state")" = "$line" ] || fail "with $damaged damaged: $(head -1 "$d.state")"
  for f in $damaged; do
    grep -q -x "restored $f" "$d.state" || fail "no 'restored $f' with $damaged damaged"
    ls "$d" | grep -q "^$f\.corrupt-" || fail "the damaged $f was not kept"
  done
done

# Cut off mid-spin: the ticket spin pressed, the game quit a second later.
sed -n '1,/^tap .*GachaDialog\/.*\/_btnGacha$/p' "$dir/a/run.txt" > "$dir/cut.txt"
grep -q '_btnGacha$' "$dir/cut.txt" || fail "the script has no ticket spin"
printf 'wait 1\nquit\n' >> "$dir/cut.txt"
replay "$dir/c" "$dir/cut.txt"
state "$dir/c"
python3 - "$(cat "$dir/c.state")" <<'EOF' || fail "the cut-off spin: $(cat "$dir/c.state")"
import re, sys
m = re.match(r"shop state owned Car ([0-9 ]+) Trail .* tickets ([0-9]+) coins", sys.argv[1])
assert m and len(m.group(1).split()) == 2 and m.group(2) == "0"
EOF

# The same game twice, and vexlo replaying the script.
play "$dir/b"
cmp -s "$dir/a/run.txt" "$dir/b/run.txt" || fail "the second run wrote another script"
pick() { plain "$1" | grep -E '^(skin|gacha|coins) '; }
[ "$(pick "$dir/a.out")" = "$(pick "$dir/b.out")" ] || fail "the second run's lines differ"
replay "$dir/s" "$dir/a/run.txt"
[ "$(pick "$dir/a.out")" = "$(pick "$dir/s.out")" ] || fail "the replay's lines differ"
echo "shop play ok"
