#!/usr/bin/env bash
# Five seconds on the home screen in a window whose audio goes to a file: the file holds sound.
#   check-sound.sh XVFB_RUN VEXLO
set -euo pipefail
xvfb=$1; vexlo=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/data"
echo '{"CurrentBusOutLevel": 3, "CurrentlevelClassic": 4}' > "$dir/data/UserProfileData"
# The boot reaches the home screen within eight seconds; five more are spent there.
printf 'wait 13\nquit\n' > "$dir/script"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/sound.raw" \
  "$xvfb" -a -s "-screen 0 1280x1024x24" "$vexlo" --screen 270x600 --data-dir "$dir/data" --script "$dir/script" > "$dir/out"
grep -q "desktop window 270x600" "$dir/out" || { echo "no window"; tail "$dir/out"; exit 1; }
[ -s "$dir/sound.raw" ] || { echo "no samples written"; exit 1; }
# Silence is all zero bytes; any other byte is a sample that sounds.
if [ -z "$(tr -d '\000' < "$dir/sound.raw" | head -c 1)" ]; then echo "only silence written"; exit 1; fi
echo "sound ok: $(stat -c %s "$dir/sound.raw") bytes"
