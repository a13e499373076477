#!/usr/bin/env bash
# The challenge panel and a first win in the headless game, on a copy of the challenge15 folder:
#   check-challenge.sh VEXLO VEXLO_TOOLS DATA SCRIPT unlock    the Challenge tab shows tile 0 free,
#     tile 1 at 100 and tile 2 waiting for level 20; tapping tile 1 buys it once (100 coins, its play
#     layout at once); a second run on the same folder charges nothing.
#   check-challenge.sh VEXLO VEXLO_TOOLS DATA SCRIPT firstwin  normal challenge 1 won by the hint's
#     swipes pays 75 once; winning it again pays nothing.
# VEXLO_EMULATOR (a cross build's runner) prefixes the runs.
set -euo pipefail
vexlo=$1; tools=$2; data=$3; script=$4; case=$5
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
read -r -a runner <<< "${VEXLO_EMULATOR:-}"
fail() { echo "FAIL: $*"; exit 1; }
plain() { sed -E 's/^\[[0-9.]+\] //'; }
coins() { python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['Coin'])" "$dir/UserProfileData"; }
count() { printf '%s\n' "$1" | grep -c -F -x -- "$2" || true; }
has() { printf '%s\n' "$1" | grep -q -F -- "$2"; }
cp "$data"/* "$dir/"
tiles=UIDialogController/Dialogs/ChallengeDialog/_pnlContent/_challengePanel/_tabNormal/_contentItemsNormal
case $case in
  unlock)
    first=$("${runner[@]}" "$vexlo" --headless --data-dir "$dir" --script "$script" | plain)
    dumps=$(printf '%s\n' "$first" | awk '/^input dump ui$/ {n++} n == 1')
    later=$(printf '%s\n' "$first" | awk '/^input dump ui$/ {n++} n == 2')
    has "$dumps" "ui $tiles/Tile0/LockedByCoin/_btnUnlock/_holderPriceUnlockFree active=1" || fail "tile 0 is not free"
    has "$dumps" "ui $tiles/Tile1/LockedByCoin/_btnUnlock/_holderPriceUnlockNormally/_txtPriceToUnlock active=1 alpha=1.00 interactable=1 text=\"100\"" ||
      fail "tile 1 does not cost 100"
    has "$dumps" "text=\"Complete Level 20\"" && has "$dumps" "ui $tiles/Tile2/LockedByLevel active=1" || fail "tile 2 does not wait for level 20"
    for line in "challenge unlock Normal 1 cost 100" "challenge Normal 1 UnlockedNotPlay" "coins 400"; do
      [ "$(count "$first" "$line")" = 1 ] || fail "the first run did not say '$line' once"
    done
    has "$later" "ui $tiles/Tile1/UnlockedNotPlay active=1" || fail "tile 1 does not show its play layout"
    [ "$(coins)" = 400 ] || fail "the coins were $(coins) after the first run"
    second=$("${runner[@]}" "$vexlo" --headless --data-dir "$dir" --script "$script" | plain)
    printf '%s\n' "$second" | grep -q -E '^challenge unlock ' && fail "the second run charged again"
    [ "$(coins)" = 400 ] || fail "the coins were $(coins) after the second run"
    ;;
  firstwin)
    hints=$("${runner[@]}" "$tools" swipe build challenge-normal 1 --data-dir "$dir") || fail "the build exited $?"
    printf '%s\n' "$hints" | sed -n 's/^hint \([^ ]*\) \([a-z]*\)$/swipe \1 \2\nwait 1.5/p' > "$dir/play.txt"
    [ -s "$dir/play.txt" ] || fail "no hint lines"
    echo "wait 8" >> "$dir/play.txt"
    first=$("${runner[@]}" "$tools" swipe build challenge-normal 1 --data-dir "$dir" --script "$dir/play.txt" | plain)
    [ "$(count "$first" "level win Escapse 1")" = 1 ] || fail "the first play did not win"
    [ "$(count "$first" "challenge reward Normal 1 75")" = 1 ] || fail "the first win did not pay 75 once"
    [ "$(coins)" = 575 ] || fail "the coins were $(coins) after the first win"
    second=$("${runner[@]}" "$tools" swipe build challenge-normal 1 --data-dir "$dir" --script "$dir/play.txt" | plain)
    [ "$(count "$second" "level win Escapse 1")" = 1 ] || fail "the second play did not win"
    printf '%s\n' "$second" | grep -q '^challenge reward ' && fail "the second win paid again"
    [ "$(coins)" = 575 ] || fail "the coins were $(coins) after the second win"
    ;;
  *) echo "unknown case $case"; exit 2 ;;
esac
echo "ok $case"
