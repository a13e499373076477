#!/usr/bin/env bash
# The shop in the game's window, 540x1200, on a folder vexlo-tools shop play has played: the steps of
# open-shop.txt with a screenshot in place of the dump; the window tests then replay the script
# on a copy of the same folder without a window to check the PNG against the environment icons.
#   check-shop-screen.sh XVFB_RUN VEXLO VEXLO_TOOLS TEST_WINDOW SHOP_DATA
set -euo pipefail
xvfb=$1; vexlo=$2; tools=$3; checker=$4; data=$5
clock="2027-01-04 10:00:00"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/played"
cp -r "$data/classic20/." "$dir/played"
"$tools" shop play --data-dir "$dir/played" --clock "$clock" --remote-config "$data/coin-spins.json" > "$dir/play.out" 2>&1 ||
  { echo "shop play failed"; tail -3 "$dir/play.out"; exit 1; }
sed "s|^dump ui$|screenshot $dir/shop.png|" "$data/open-shop.txt" > "$dir/script.txt"
cp -r "$dir/played" "$dir/window"
"$xvfb" -a -s "-screen 0 1280x1024x24" "$vexlo" --data-dir "$dir/window" --clock "$clock" --screen 540x1200 \
  --script "$dir/script.txt" > "$dir/out" || { echo "vexlo failed"; tail "$dir/out"; exit 1; }
grep -q 'dialog show ShopDialog$' "$dir/out" || { echo "the shop never showed"; tail "$dir/out"; exit 1; }
[ -s "$dir/shop.png" ] || { echo "no screenshot written"; tail "$dir/out"; exit 1; }
VEXLO_SHOP_SHOT="$dir/shop.png" VEXLO_SHOP_SCRIPT="$dir/script.txt" VEXLO_SHOP_DATA="$dir/played" VEXLO_SHOP_CLOCK="$clock" \
  "$checker" --gtest_filter=ShopScreenShot.*
