#!/bin/sh
# The shop from outside: vexlo-tools shop catalogue over the shipped and a broken catalogue; the
# headless game repairing an edited shop record field by field and writing it back; the shop
# badge of a player with 5 boss wins lit after the start-up catch-up, the step saved.
# Usage: check-shop.sh VEXLO VEXLO_TOOLS
game="$1" tools="$2"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$(${VEXLO_EMULATOR} "$tools" shop catalogue) || fail "catalogue exited $?"
want="cars 4 offer 4 tab 12
trails 3 offer 3 tab 9
pedestrians 3 offer 3 tab 9
environments 9 offer 9 giftbox 6 weekly 3
valid"
[ "$out" = "$want" ] || fail "catalogue printed: $out"
mkdir -p "$dir/broken/GameAssets"
echo '{"NumOfCarSkinAvailable": 9}' > "$dir/broken/GameAssets/ShopDatabase.json"
out=$(${VEXLO_EMULATOR} "$tools" shop catalogue --assets "$dir/broken"); rc=$?
[ $rc -eq 1 ] || fail "a broken catalogue exited $rc"
printf '%s\n' "$out" | grep -q -x "NumOfCarSkinAvailable outside 1..DataCar" || fail "no reason for the broken catalogue: $out"

mkdir "$dir/repair"
echo '{"unlockedCarIds":[0,3,3,99,-1],"CarSkinSelected":99,"TrailUnlockScreen":11,"enviUnlockWaitlist":[1,1,77]}' > "$dir/repair/ShopSave"
out=$(${VEXLO_EMULATOR} "$game" --headless --data-dir "$dir/repair" --seconds 5) || fail "repair run exited $?"
for field in unlockedCarIds CarSkinSelected TrailUnlockScreen enviUnlockWaitlist; do
  printf '%s\n' "$out" | grep -q "log warn \[ShopSave\] repaired $field:" || fail "no warning for $field"
done
[ "$(printf '%s\n' "$out" | grep -c 'log warn \[ShopSave\]')" -eq 4 ] || fail "not one warning per field"
saved=$(cat "$dir/repair/ShopSave")
for part in '"unlockedCarIds":[0,3]' '"CarSkinSelected":0' '"TrailUnlockScreen":3' '"enviUnlockWaitlist":[1]'; do
  printf '%s' "$saved" | grep -q -F "$part" || fail "repaired record lacks $part: $saved"
done

mkdir "$dir/badge"
echo '{"CurrentBusOutLevel": 3, "CurrentlevelClassic": 4, "IsTutorialBusOutLevel1": true, "BossWins": 5}' > "$dir/badge/UserProfileData"
printf 'wait 8\ndump ui\nquit\n' > "$dir/badge.txt"
out=$(${VEXLO_EMULATOR} "$game" --headless --data-dir "$dir/badge" --script "$dir/badge.txt") || fail "badge run exited $?"
printf '%s\n' "$out" | grep -q '_reddotNotiShop/Dot active=1' || fail "the shop badge is not lit"
grep -q -F '"TrailUnlockScreen":2' "$dir/badge/ShopSave" || fail "the step is not saved: $(cat "$dir/badge/ShopSave")"
echo "shop checks passed"
