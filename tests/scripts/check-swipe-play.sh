#!/bin/sh
# vexlo-tools swipe play in the headless game.
#   range normal|hard DIR FROM TO: the challenges FROM to TO of the difficulty played from the
#     Challenge tab on the folder DIR (a fresh copy of the difficulty's fixture when FROM is 0, else
#     what the range before left): each won in order at the first entry and followed by the home
#     screen, none lost, each cost paid once and each first-win reward once (compliment payments
#     aside), normal challenge 0's time label never counting; past the set's last challenge every entry of
#     the difficulty is a win.
#   same: two normal runs to challenge 26 on fresh copies print the same level lines and write the
#     same script, and vexlo replays that script to the same level lines.
#   refusals: bad options and folders exit 2 with one line, a challenge past the set exits 1.
# Usage: check-swipe-play.sh VEXLO_TOOLS VEXLO ROOT range|same|refusals [...]
tools="$1"; vexlo="$2"; root="$3"; what="$4"
data="$root/tests/swipeboard/data"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
clock="2027-01-04 10:00:00"
plain() { sed -E 's/^\[[0-9.]+\] //' "$1"; }
field() { python3 -c "import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])" "$1" "$2"; }

if [ "$what" = range ]; then
  difficulty="$5"; dir="$6"; from="$7"; to="$8"
  if [ "$from" = 0 ]; then
    fixture="$data/challenges"; [ "$difficulty" = hard ] && fixture="$data/challenges-hard"
    rm -rf "$dir" && mkdir -p "$dir" && cp -r "$fixture/." "$dir"
  fi
  [ -f "$dir/UserProfileData" ] || fail "no folder at $dir (the range before did not run)"
  before=$(field "$dir/UserProfileData" Coin)
  ${VEXLO_EMULATOR} "$tools" swipe play --data-dir "$dir" --clock "$clock" --challenge "$difficulty" --to "$to" \
    > "$tmp/out" 2>&1 || fail "the run exited $?: $(tail -1 "$tmp/out")"
  # Each win in order, each followed by the home screen before the next entry, and no loss.
  wins=$(plain "$tmp/out" | awk '$1 == "level" && $2 == "win" { w = $0; next }
    w != "" && $0 == "dialog show DialogMainMenu" { print w; w = "" }' | tr '\n' '|')
  want=$(seq "$from" "$to" | sed 's/^/level win Escapse /' | tr '\n' '|')
  [ "$wins" = "$want" ] || fail "the wins (each followed by the home screen) were '$wins'"
  [ "$(plain "$tmp/out" | grep -c '^level win ')" = $((to - from + 1)) ] || fail "a challenge was won twice"
  ! plain "$tmp/out" | grep -q '^level lose ' || fail "lost: $(plain "$tmp/out" | grep '^level lose ' | head -3 | tr '\n' ';')"
  count=$((to - from + 1))
  tail -1 "$tmp/out" | grep -q -x "played $count won $count retries 0" || fail "last line '$(tail -1 "$tmp/out")'"
  if [ "$difficulty$from" = normal0 ]; then
    first=$(plain "$tmp/out" | sed -n "/^play enter Escapse $difficulty 0\$/,/^level win Escapse 0\$/p")
    ! printf '%s\n' "$first" | grep -q '^hud challengeTimeLeftText ' || fail "challenge 0's time label counted"
  fi
  # The coins: every cost once, every first-win reward once, plus what compliments paid.
  python3 - "$root/assets/GameAssets/CoinChallengeSO.json" "$difficulty" "$from" "$to" "$before" \
    "$(field "$dir/UserProfileData" Coin)" "$tmp/out" <<'PY' || fail "the coins do not add up"
import json, re, sys
rule = json.load(open(sys.argv[1]))["Data"][sys.argv[2]]
first, last, before, after = (int(v) for v in sys.argv[3:7])
cost = sum(0 if sys.argv[2] == "normal" and k == 0 else rule["cost"]["start"] + rule["cost"]["step"] * (k - 1)
           for k in range(first, last + 1))
reward = sum(rule["reward"]["start"] + rule["reward"]["step"] * k for k in range(first, last + 1))
paid = sum(int(m.group(1)) for m in re.finditer(r"\] compliment \S+ paid (\d+)$", open(sys.argv[7]).read(), re.M))
want = before - cost + reward + paid
print(f"coins {before} - {cost} + {reward} + {paid} = {want}, saved {after}")
sys.exit(0 if after == want else 1)
PY
  grep -q "challenge unlock .* cost " "$tmp/out" || [ "$difficulty$from" = normal0 ] || fail "no purchase seen"
  sets=$(python3 -c "import json; d=json.load(open('$root/assets/GameAssets/ChallengeDatabase.json')); print(len(d['challengeGroupData'][0]['challengeData']))")
  if [ $((to + 1)) = "$sets" ]; then
    key=DataNormalChallenge; [ "$difficulty" = hard ] && key=DataHardChallenge
    python3 - "$dir/ChallengeSave" "$key" "$sets" <<'PY' || fail "the record does not end with every $difficulty challenge won"
import json, sys
entries = json.load(open(sys.argv[1]))[sys.argv[2]]
count = int(sys.argv[3])
# Entries past the set are the next page's, made by the panel after the last win.
wins = sum(1 for key, e in entries if key < count and e["state"] == 4)
print(f"{wins} wins of the {count} challenges")
sys.exit(0 if wins == count else 1)
PY
  fi
  echo "swipe play $difficulty $from-$to ok"
  exit 0
fi

if [ "$what" = same ]; then
  for run in a b; do
    mkdir "$tmp/$run" && cp -r "$data/challenges/." "$tmp/$run"
    ${VEXLO_EMULATOR} "$tools" swipe play --data-dir "$tmp/$run" --clock "$clock" --challenge normal --to 26 \
      --script-out "$tmp/$run.txt" > "$tmp/$run.out" 2>&1 || fail "run $run exited $?: $(tail -1 "$tmp/$run.out")"
  done
  [ "$(plain "$tmp/a.out" | grep -c '^level win Escapse ')" = 27 ] || fail "the first run did not win 27 challenges"
  [ "$(plain "$tmp/a.out" | grep '^level ')" = "$(plain "$tmp/b.out" | grep '^level ')" ] || fail "the second run's level lines differ"
  cmp -s "$tmp/a.txt" "$tmp/b.txt" || fail "the second run wrote a different script"
  mkdir "$tmp/replay-a" && cp -r "$data/challenges/." "$tmp/replay-a"
  ${VEXLO_EMULATOR} "$vexlo" --headless --data-dir "$tmp/replay-a" --clock "$clock" --script "$tmp/a.txt" \
    > "$tmp/replay.out" 2>&1 || fail "the replay exited $?: $(tail -1 "$tmp/replay.out")"
  [ "$(plain "$tmp/a.out" | grep '^level ')" = "$(plain "$tmp/replay.out" | grep '^level ')" ] ||
    fail "the replay's level lines differ: $(plain "$tmp/replay.out" | grep '^level ' | tail -3 | tr '\n' ';')"
  echo "swipe play same game ok"
  exit 0
fi

# in_order FILE LINE...: the lines appear in the file in that order (others between them).
in_order() {
  file="$1"; shift
  rest=$(plain "$file")
  for line in "$@"; do
    pos=$(printf '%s\n' "$rest" | grep -n -x -F -- "$line" | head -n 1 | cut -d: -f1)
    [ -n "$pos" ] || fail "missing (in order): $line"
    rest=$(printf '%s\n' "$rest" | tail -n +"$((pos + 1))")
  done
}

if [ "$what" = variant ]; then
  case="$5"
  variant=${case%-hit}
  run() {  # FOLDER OUT ARGS...: the player on a fresh copy of the fixture folder
    mkdir "$tmp/d" && cp -r "$1/." "$tmp/d"; out="$2"; shift 2
    ${VEXLO_EMULATOR} "$tools" swipe play --data-dir "$tmp/d" --clock "$clock" "$@" > "$out" 2>&1 ||
      fail "the $case run exited $?: $(tail -1 "$out")"
  }
  case $case in
    ftec | msl)
      run "$data/variant" "$tmp/out" --variant "$variant" --remote-config "$root/tests/roadgrid/data/no-boss.json"
      ! plain "$tmp/out" | grep -q '^scene load GamePlayQZ' || fail "the variant loaded the road grid"
      ! plain "$tmp/out" | grep -q '^level lose ' || fail "lost: $(plain "$tmp/out" | grep '^level lose ' | head -1)"
      wins=$(plain "$tmp/out" | grep -c '^level win Classic ')
      [ "$wins" -gt 0 ] || fail "no win"
      tail -1 "$tmp/out" | grep -q -x "played $wins won $wins retries 0" || fail "last line '$(tail -1 "$tmp/out")'"
      if [ "$case" = msl ]; then
        # Each level's stages counted up one by one, then its one win.
        plain "$tmp/out" | awk -v want="$wins" '
          $1 == "hud" && $2 == "_txtStage" { split($4, f, "/"); n = f[2] + 0; sub(/"$/, "", n); k = f[1]; sub(/^"/, "", k)
            if (k + 0 != seen + 1) { print "stage " k " after " seen; bad = 1 } seen = k + 0; total = n }
          $1 == "level" && $2 == "win" { if (seen != total || total == 0) { print "win at stage " seen "/" total; bad = 1 } seen = 0; levels++ }
          END { exit bad || levels != want }' || fail "the stages did not count up to each win"
      fi
      ;;
    ftec-hit)
      run "$data/variant" "$tmp/out" --variant ftec --remote-config "$root/tests/roadgrid/data/no-boss.json" --hit-pedestrian --until-level 6
      k=$(plain "$tmp/out" | sed -n 's/^level lose Classic //p' | head -1)
      [ -n "$k" ] || fail "no pedestrian hit lost a level"
      in_order "$tmp/out" "level lose Classic $k" "dialog show FailDialog" "ad rewarded rv_revive watched" "level win Classic $k"
      grep '"level_end"' "$tmp/d/analytics.jsonl" | grep -q '"hit_human"' || fail "no hit_human level end"
      ;;
    findcar)
      for folder in "$data"/findcar-*; do
        k=${folder##*-}
        rm -rf "$tmp/d"
        run "$folder" "$tmp/out-$k" --variant findcar --remote-config "$data/find-on.json"
        in_order "$tmp/out-$k" "dialog show FindCarDialog" "level start FindCar $k" "level win FindCar $k" "dialog show DialogMainMenu"
      done
      ;;
    *) fail "unknown variant check '$case'" ;;
  esac
  echo "swipe play $case ok"
  exit 0
fi

[ "$what" = refusals ] || fail "unknown check '$what'"
# refuse CODE TEXT ARGS...: exits CODE with one line on stderr that holds TEXT.
refuse() {
  code="$1"; text="$2"; shift 2
  ${VEXLO_EMULATOR} "$tools" swipe play "$@" > "$tmp/r.out" 2> "$tmp/r.err"; rc=$?
  [ "$rc" = "$code" ] || fail "'$*' exited $rc, not $code: $(cat "$tmp/r.err")"
  [ "$(wc -l < "$tmp/r.err")" = 1 ] && grep -q -F -- "$text" "$tmp/r.err" || fail "'$*' said '$(cat "$tmp/r.err")'"
}
mkdir "$tmp/d" && cp -r "$data/challenges/." "$tmp/d"
refuse 2 "unknown option '--fast'" --challenge normal --fast
refuse 2 "--challenge wants normal or hard" --challenge easy
refuse 2 "give --challenge normal|hard" --data-dir "$tmp/d"
refuse 2 "--to 'x'" --challenge normal --to x
refuse 2 "--screenshot-at needs --window" --challenge normal --screenshot-at 3 "$tmp/s.png"
: > "$tmp/file"
refuse 2 "$tmp/file" --challenge normal --data-dir "$tmp/file"
refuse 1 "no challenge 500" --challenge normal --to 500 --data-dir "$tmp/d" --clock "$clock"
echo "swipe play refusals ok"
