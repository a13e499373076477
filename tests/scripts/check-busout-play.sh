#!/bin/sh
# vexlo-tools busout play in the headless game, from a new install.
#   main: to --until-level 5 every level is won once, in order, each win followed by its dialog,
#     the claim's close and home, the next level by its scene load; each win pays the mode's base
#     once (the claim only replays the counter), the profile ends at counter 5 with the first level
#     done and the coins the game's easy and hard rewards add up to, and analytics holds one
#     "busout_claim" coin source per win. The script written replays in `vexlo --headless` on a
#     second new install with the same level lines.
#   road: the default road, every level of the two sets once (the rating request at 27 and a car
#     half under a HUD button on the way), each won at the first try, in order.
#   jam: with --jam-at 3 one level from counter 3 on jams (the fail dialog with the loss), is
#     replayed and won; the road still ends at 5 with one replay.
# Usage: check-busout-play.sh VEXLO_TOOLS VEXLO ASSETS main|road|jam
tools="$1"; vexlo="$2"; assets="$3"; what="$4"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
plain() { sed -E 's/^\[[0-9.]+\] //' "$1"; }
until=5

play() {  # folder, extra options: a new install played to $until, its output in folder.out
  d="$1"; shift
  mkdir "$d"
  ${VEXLO_EMULATOR} "$tools" busout play --data-dir "$d" --until-level "$until" "$@" > "$d.out" 2>&1 ||
    fail "busout play $* exited $?: $(tail -1 "$d.out")"
}

if [ "$what" = road ]; then
  until=$(python3 -c "import json,sys; print(sum(len(json.load(open(f))['levelData']) for f in sys.argv[1:]))" \
    "$assets/Levels/BusOut/hard.json" "$assets/Levels/BusOut/normal.json") || fail "the level sets"
  mkdir "$dir/r"
  ${VEXLO_EMULATOR} "$tools" busout play --data-dir "$dir/r" > "$dir/r.out" 2>&1 || fail "the road exited $?: $(tail -1 "$dir/r.out")"
  tail -1 "$dir/r.out" | grep -q -x "played $until won $until replays 0" || fail "last line '$(tail -1 "$dir/r.out")'"
  wins=$(plain "$dir/r.out" | grep -E '^level (win|lose) ' | tr '\n' '|')
  [ "$wins" = "$(seq 0 $((until - 1)) | sed 's/^/level win BusOut /' | tr '\n' '|')" ] || fail "the road's wins were '$wins'"
  echo "busout play road ok"
  exit 0
fi

if [ "$what" = jam ]; then
  play "$dir/j" --jam-at 3
  tail -1 "$dir/j.out" | grep -q -x "played $until won $until replays 1" || fail "last line '$(tail -1 "$dir/j.out")'"
  # The loss and its dialog at one time stamp, then the replay and the win of the same level.
  python3 - "$dir/j.out" <<'EOF' || fail "the jam's lines"
import re, sys
lines = [re.match(r"^\[([0-9.]+)\] (.*)$", l) for l in open(sys.argv[1])]
lines = [(m.group(1), m.group(2)) for m in lines if m]
loses = [i for i, (_, t) in enumerate(lines) if t.startswith("level lose BusOut ")]
assert len(loses) == 1, f"{len(loses)} losses"
i = loses[0]
k = int(lines[i][1].split()[-1])
assert k in (3, 4), f"the jam at {k}"
assert (lines[i][0], "dialog show FailDialog") in lines[i:], "no fail dialog"
show = lines.index((lines[i][0], "dialog show FailDialog"), i)
assert all(s == lines[i][0] for s, _ in lines[i:show + 1]), "the fail dialog came later than the loss"
after = [t for _, t in lines[i + 1:] if t.startswith("level ")]
assert after[:2] == [f"level replay BusOut {k}", f"level win BusOut {k}"], after[:2]
EOF
  echo "busout play jam ok"
  exit 0
fi

[ "$what" = main ] || fail "unknown check '$what'"
play "$dir/a" --script-out "$dir/a/run.txt"
tail -1 "$dir/a.out" | grep -q -x "played $until won $until replays 0" || fail "last line '$(tail -1 "$dir/a.out")'"
road=$(plain "$dir/a.out" | grep -x -E 'level win BusOut [0-9]+|dialog (show|hide) WinDialog|dialog show DialogMainMenu|scene load GamePlayBO' | tr '\n' '|')
want="scene load GamePlayBO|"
for k in $(seq 0 $((until - 1))); do
  want="${want}level win BusOut $k|dialog show WinDialog|dialog hide WinDialog|dialog show DialogMainMenu|"
  [ "$k" -lt $((until - 1)) ] && want="${want}scene load GamePlayBO|"
done
[ "$road" = "$want" ] || fail "the road was '$road'"

# Paid once: the win credits the base, the claim's counter goes down to the balance before and
# back, nothing else moves the coins; the profile and analytics agree.
python3 - "$dir/a" "$assets/GameAssets/FreeTheBusConfigSO.json" "$until" <<'EOF' || fail "the coins"
import json, re, sys
d, config, until = sys.argv[1], json.load(open(sys.argv[2]))["Data"], int(sys.argv[3])
text = [re.sub(r"^\[[0-9.]+\] ", "", l.rstrip("\n")) for l in open(d + ".out")]
# The daily login reward, claimed from bus-out level 4 on, pays its coins (the claim's "coins" line
# before it and the counter's replay after): set apart, and taken off the later balances.
coins, daily, pending = [], 0, 0
for t in text:
    if m := re.fullmatch(r"daily-reward claim days \S+ coins ([0-9]+) .*", t):
        if int(m.group(1)) > 0:
            coins.pop()
            daily += int(m.group(1))
            pending = 2
    elif re.fullmatch(r"coins -?[0-9]+", t):
        if pending:
            pending -= 1
        else:
            coins.append(int(t.split()[1]) - daily)
want, balance = [], 0
for k in range(until):
    # The counter is advanced by the win: easy when it then leaves 1 modulo 3.
    base = config["CoinEasy"] if (k + 1) % 3 == 1 else config["CoinHard"]
    want += [balance + base, balance, balance + base]
    balance += base
assert coins == want, f"coin lines {coins}, not {want}"
profile = json.load(open(d + "/UserProfileData"))
assert profile["CurrentBusOutLevel"] == until, profile["CurrentBusOutLevel"]
assert profile["IsTutorialBusOutLevel1"] is True
assert profile["Coin"] == balance + daily, f"{profile['Coin']} coins, not {balance} and {daily} of the daily reward"
events = [json.loads(l) for l in open(d + "/analytics.jsonl")]
claims = [e for e in events if e.get("event") == "coin_sources" and e.get("params", {}).get("placement") == "busout_claim"]
assert len(claims) == until, f"{len(claims)} busout_claim coin sources"
EOF

mkdir "$dir/b"
${VEXLO_EMULATOR} "$vexlo" --headless --data-dir "$dir/b" --script "$dir/a/run.txt" > "$dir/b.out" 2>&1 ||
  fail "the replay exited $?"
[ "$(plain "$dir/a.out" | grep '^level ')" = "$(plain "$dir/b.out" | grep '^level ')" ] || fail "the replay's level lines differ"
echo "busout play main ok"
