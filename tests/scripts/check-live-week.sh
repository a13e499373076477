#!/usr/bin/env bash
# A week of the live features by vexlo-tools live play: one run a game day at 10:00, Monday 4 to
# Sunday 10 January 2027, on a copy of tests/live/data/week0 with week.json.
#   check-live-week.sh TOOLS VEXLO LIVE_DATA FIRST LAST [FROM]
# plays days FIRST..LAST (1 = Monday) from a copy of week0 (or of the saved folder FROM, which
# holds what the days before FIRST left), twice on fresh copies, and checks in each run: exit 0 and
# the 'day' line last; the login claim of that day, once; at least three daily tasks collected, no
# id twice, and the 30-star daily box; one race joined, won by ten classic wins at place 0 and paid
# 250 once; each compliment slot paid only after its next task was drawn; the league's season
# start on day 1, its close with promotion on days 4 (0->1) and 7 (1->2), each followed at once by
# the next season on the member count of the tier the run began with; the balance, tickets and
# tier each run starts from equal what the run before saved. After day 1 a second launch the same
# day offers and pays nothing. Over the days, each weekly box the stars reach opens once; a week
# that ends on day 7 ends at tier 2 with all seven login days received. The second copy prints the
# same live lines and leaves the same files.
# VEXLO_EMULATOR (a cross build's runner) prefixes the runs; VEXLO_WEEK_KEEP=DIR keeps both copies and the transcripts there.
set -euo pipefail
tools=$1; vexlo=$2; data=$3; first=$4; last=$5; from=${6:-$data/week0}
src=$(cd "$data/../../.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
read -r -a runner <<< "${VEXLO_EMULATOR:-}"
fail() { echo "FAIL: $*"; exit 1; }
plain() { sed -E 's/^\[[0-9.]+\] //' "$1"; }

week() {  # copy: plays the days into $dir/<copy>, a transcript per day in $dir/<copy>.<day>
  mkdir "$dir/$1" && cp -r "$from/." "$dir/$1"
  for day in $(seq "$first" "$last"); do
    local clock
    clock=$(printf '2027-01-%02d 10:00:00' $((day + 3)))
    "${runner[@]}" "$tools" live play --data-dir "$dir/$1" --clock "$clock" --remote-config "$data/week.json" \
      > "$dir/$1.$day" 2>&1 || fail "copy $1 day $day exited $?: $(tail -2 "$dir/$1.$day")"
    cp "$dir/$1/UserProfileData" "$dir/$1.$day.profile"
    cp "$dir/$1/ShopSave" "$dir/$1.$day.shop"
    cp "$dir/$1/LeaderboardProfileData" "$dir/$1.$day.league"
    if [ "$day" = 1 ]; then second_launch "$1"; fi
  done
}

# After day 1, the same day at noon (in both copies, which stay alike): no login dialog, no claim,
# the coins as saved.
second_launch() {  # copy
  local before after
  before=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['Coin'])" "$dir/$1/UserProfileData")
  printf 'wait 8\nquit\n' > "$dir/noon.txt"
  "${runner[@]}" "$vexlo" --headless --data-dir "$dir/$1" --clock "2027-01-04 12:00:00" --script "$dir/noon.txt" \
    > "$dir/noon.out" 2>&1 || fail "the second launch exited $?"
  ! plain "$dir/noon.out" | grep -q -E '^(dialog show DailyRewardDialog|daily-reward claim)' ||
    fail "the second launch the same day offered the login reward again"
  after=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['Coin'])" "$dir/$1/UserProfileData")
  [ "$before" = "$after" ] || fail "the second launch the same day moved the coins from $before to $after"
}

week a
week b
[ -z "${VEXLO_WEEK_KEEP:-}" ] || cp -r "$dir/." "$VEXLO_WEEK_KEEP"

python3 - "$dir" "$first" "$last" "$from" "$src" <<'EOF' || exit 1
import json, os, re, sys
d, first, last, start, src = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5]
problems = []
def fail(msg): problems.append(msg)
def lines(copy, day):
    return [re.sub(r'^\[[0-9.]+\] ', '', l.rstrip('\n')) for l in open(f'{d}/{copy}.{day}')]
def load(path): return json.load(open(path))
members = [t['NumberMember'] for t in load(f'{src}/assets/GameAssets/LeaderBoardSO.json')['Data']['RanksData']]
live = re.compile(r'^(daily-reward|task|league|race|compliment|claim|coins) ')
weekly_boxes = []
prev = {'coins': load(f'{start}/UserProfileData').get('Coin', 0),
        'tickets': load(f'{start}/ShopSave').get('GachaTickets', 0),
        'tier': load(f'{start}/LeaderboardProfileData')['CurrentPlayerRank'] if os.path.exists(f'{start}/LeaderboardProfileData') else 0}
for day in range(first, last + 1):
    out = lines('a', day)
    tag = f'day {day}'
    if not out or not out[-1].startswith('day coins '): fail(f'{tag}: the last line is not the day line: {out[-1:]}'); continue
    m = re.match(r'^play start coins (\d+) tickets (\d+) tier (\d+)$', next((l for l in out if l.startswith('play start ')), ''))
    if not m: fail(f'{tag}: no start line')
    elif (int(m[1]), int(m[2]), int(m[3])) != (prev['coins'], prev['tickets'], prev['tier']):
        fail(f'{tag}: started from {m.groups()}, the run before saved {prev}')
    prev = {'coins': load(f'{d}/a.{day}.profile')['Coin'], 'tickets': load(f'{d}/a.{day}.shop')['GachaTickets'],
            'tier': load(f'{d}/a.{day}.league')['CurrentPlayerRank']}
    dl = re.match(r'^day coins (\d+) tickets (\d+) tier (\d+) ', out[-1])
    if dl and (int(dl[1]), int(dl[2]), int(dl[3])) != (prev['coins'], prev['tickets'], prev['tier']):
        fail(f'{tag}: the day line {out[-1]} is not what was saved {prev}')
    # The login claim of the day, once.
    claims = [l for l in out if l.startswith('daily-reward claim ')]
    if len(claims) != 1 or not claims[0].startswith(f'daily-reward claim days {day} '): fail(f'{tag}: login claims {claims}')
    # Daily tasks: at least three, none twice, and the first daily box.
    daily = [l.split()[2] for l in out if re.match(r'^task collect \S+ \+\d+ daily ', l)]
    drawn = [l for l in out if l.startswith('task reset daily ')]
    if len(daily) < 3: fail(f'{tag}: {len(daily)} daily tasks collected ({daily}); drawn: {drawn}')
    if len(set(daily)) != len(daily): fail(f'{tag}: a daily task collected twice: {daily}')
    boxes = [l for l in out if l.startswith('task box ')]
    if boxes.count('task box daily30') != 1: fail(f'{tag}: the 30-star daily box opened {boxes.count("task box daily30")} times')
    for b in ('daily60', 'daily100'):
        if boxes.count('task box ' + b) > 1: fail(f'{tag}: {b} opened twice')
    weekly_boxes += [b for b in boxes if b.startswith('task box weekly')]
    # The race: joined, ten classic wins, first place, paid once.
    try:
        join = out.index('race join'); end = out.index('race end place 0')
        wins = sum(1 for l in out[join:end] if l.startswith('level win Classic '))
        if wins != 10: fail(f'{tag}: {wins} classic wins between the join and the end')
    except ValueError:
        fail(f'{tag}: no race join followed by "race end place 0"')
    if out.count('race join') != 1 or [l for l in out if l.startswith('race prize ')] != ['race prize 250']:
        fail(f'{tag}: race lines {[l for l in out if l.startswith(("race join", "race prize"))]}')
    # A compliment slot pays only after its next task was drawn.
    armed = {}
    for l in out:
        c = re.match(r'^compliment (\d+) (paid|next) ', l)
        if not c: continue
        if c[2] == 'paid':
            if armed.get(c[1]) is False: fail(f'{tag}: compliment slot {c[1]} paid twice without its next task')
            armed[c[1]] = False
        else:
            armed[c[1]] = True
    # The league.
    league = [l for l in out if l.startswith('league season start ') or l.startswith('league close ')]
    if day == 1 and not any(l.startswith('league season start tier 0 ') for l in league): fail(f'{tag}: no season start at tier 0')
    for want, tier_from in ((4, 0), (7, 1)):
        closes = [l for l in league if l.startswith('league close ')]
        if day == want:
            if len(closes) != 1 or not closes[0].endswith(f' tier {tier_from}->{tier_from + 1}'): fail(f'{tag}: league closes {closes}')
            else:
                i = league.index(closes[0])
                nxt = league[i + 1] if i + 1 < len(league) else ''
                if not nxt.startswith(f'league season start tier {tier_from + 1} members {members[tier_from]} '):
                    fail(f'{tag}: the close was followed by "{nxt}", not the next season on tier {tier_from}\'s {members[tier_from]} members')
        elif day not in (4, 7) and closes: fail(f'{tag}: a league close on a day without a season end: {closes}')
    # The same week twice.
    if [l for l in out if live.match(l)] != [l for l in lines('b', day) if live.match(l)]:
        fail(f'{tag}: the second copy printed other live lines')
for b in ('weekly30', 'weekly60', 'weekly100'):
    if weekly_boxes.count('task box ' + b) > 1: fail(f'the box {b} opened more than once')
tasks = load(f'{d}/a/DailyWeeklyTaskSave')
for i, need in enumerate((30, 60, 100)):
    if tasks['CurrentWeeklyBoxStarPoint'] >= need and tasks['ListTaskBoxWeeklyStatus'][i] is not True and f'task box weekly{need}' not in weekly_boxes:
        fail(f'the weekly stars reached {need} but that box never opened')
if last == 7:
    if load(f'{d}/a/LeaderboardProfileData')['CurrentPlayerRank'] != 2: fail('the week did not end at tier 2')
    if load(f'{d}/a/DailyRewardSave')['RewardStates'] != [2] * 7: fail('the login record did not end with all seven days received')
for name in sorted(os.listdir(f'{d}/a')):
    if not os.path.exists(f'{d}/b/{name}') or open(f'{d}/a/{name}', 'rb').read() != open(f'{d}/b/{name}', 'rb').read():
        fail(f'the second copy left another {name}')
if sorted(os.listdir(f'{d}/a')) != sorted(os.listdir(f'{d}/b')): fail('the second copy left other files')
for p in problems: print('FAIL:', p)
sys.exit(1 if problems else 0)
EOF
echo "live week days $first-$last ok"
