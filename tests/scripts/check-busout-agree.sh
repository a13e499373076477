#!/bin/sh
# Every shipped bus-out level played in the headless game as the model plays it: the checker's
# winning order wins, a jamming order the checker finds jams, and three seeded random orders end
# the same in the game as in the model (a win, a jam or an open board, after the same taps).
# Prints one count line per set and "ok".
# Usage: check-busout-agree.sh VEXLO_TOOLS ASSETS
tools="$1"; assets="$2"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for set in hard normal; do
  file="$assets/Levels/BusOut/$set.json"
  count=$(python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))['levelData']))" "$file") || fail "$file"
  runs=0; jams=0
  i=0
  while [ "$i" -lt "$count" ]; do
    # The scripted first level at its own counter; every other level past it, on a 3:4 screen
    # where the HUD's side buttons stand beside the map.
    counter=1; [ "$set$i" = hard0 ] && counter=0
    for model in win jam random:1 random:2 random:3; do
      out=$(${VEXLO_EMULATOR} "$tools" busout run "$file" "$i" --counter "$counter" --model "$model" --screen 1536x2048 \
        --data-dir "$dir/$set$i-$model" 2>&1); rc=$?
      rm -rf "$dir/$set$i-$model"
      # A level the checker finds no jam for has no jamming order to play.
      if [ "$model" = jam ] && printf '%s\n' "$out" | grep -q 'finds no jamming tap order'; then continue; fi
      [ "$rc" -eq 0 ] || fail "$set $i $model exited $rc: $(printf '%s\n' "$out" | tail -1)"
      want=$(printf '%s\n' "$out" | awk '/^model /{ n = split($(NF - 2), t, ","); print $NF, n }')
      got=$(printf '%s\n' "$out" | awk '/^result /{ print $2, $4 }')
      [ -n "$want" ] && [ "$want" = "$got" ] || fail "$set $i $model: model '$want', game '$got'"
      case "$model" in win) [ "$got" = "${got#win}" ] && fail "$set $i: the winning order did not win" ;;
                       jam) [ "$got" = "${got#jam}" ] && fail "$set $i: the jamming order did not jam"; jams=$((jams + 1)) ;; esac
      runs=$((runs + 1))
    done
    i=$((i + 1))
  done
  echo "$set levels $count runs $runs jams $jams agree"
done
echo ok
