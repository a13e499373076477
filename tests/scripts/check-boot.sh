#!/usr/bin/env bash
# Boots vexlo headless for 15 s in a fresh data folder and checks where the player lands, in order.
#   check-boot.sh VEXLO fresh      a new player: bus-out play, then the boot scene goes
#   check-boot.sh VEXLO returning  a player past the first bus-out level: the home screen
#   check-boot.sh VEXLO silent     a remote address that accepts and never answers: still bus-out play
# VEXLO_EMULATOR (a cross build's runner) prefixes the run.
set -euo pipefail
vexlo=$1; case=$2
dir=$(mktemp -d); server=""
cleanup() { [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT
read -r -a runner <<< "${VEXLO_EMULATOR:-}"
options=(--headless --seconds 15 --data-dir "$dir")
landing=("scene load GamePlayBO" "event SwitchScene" "scene unload 1.BootLoader")
case $case in
  fresh) ;;
  returning)
    echo '{"CurrentBusOutLevel": 3, "CurrentlevelClassic": 4}' > "$dir/UserProfileData"
    landing=("dialog show DialogMainMenu" "scene unload 1.BootLoader") ;;
  silent)
    python3 -c '
import socket, sys
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(8)
print(s.getsockname()[1], flush=True)
held = []
while True: held.append(s.accept()[0])' > "$dir/port" &
    server=$!
    for _ in $(seq 50); do [ -s "$dir/port" ] && break; sleep 0.1; done
    options+=(--remote-config "http://127.0.0.1:$(cat "$dir/port")/remote.json") ;;
  *) echo "unknown case $case"; exit 2 ;;
esac
out=$("${runner[@]}" "$vexlo" "${options[@]}")
stripped=$(printf '%s\n' "$out" | sed -E 's/^\[[0-9.]+\] //')
[ "$(printf '%s\n' "$stripped" | tail -n 1)" = "frames 900" ] || { echo "the run did not last 15 s"; printf '%s\n' "$out" | tail; exit 1; }
rest=$stripped
order=("scene load 1.BootLoader" "scene load Game" "${landing[@]}")
for e in "${order[@]}"; do
  pos=$(printf '%s\n' "$rest" | grep -n -F -x -- "$e" | head -n 1 | cut -d: -f1 || true)
  if [ -z "$pos" ]; then echo "missing (in order): $e"; printf '%s\n' "$out" | head -40; exit 1; fi
  rest=$(printf '%s\n' "$rest" | tail -n +"$((pos + 1))")
done
# The remote answer (or its time-out) comes between the boot scene's load and the landing.
boot=$(printf '%s\n' "$stripped" | grep -n -F -x "scene load 1.BootLoader" | cut -d: -f1)
remote=$(printf '%s\n' "$stripped" | grep -n -E '^remote fetch (success|failure [a-z-]+|timeout)$' | head -n 1 | cut -d: -f1 || true)
land=$(printf '%s\n' "$stripped" | grep -n -F -x -- "${landing[0]}" | head -n 1 | cut -d: -f1)
if [ -z "$remote" ] || [ "$remote" -le "$boot" ] || [ "$remote" -ge "$land" ]; then
  echo "no remote answer between the boot scene and the landing"; printf '%s\n' "$out" | head -40; exit 1
fi
[ "$case" != silent ] || printf '%s\n' "$stripped" | grep -q -x "remote fetch timeout" ||
  { echo "the silent address did not time out"; exit 1; }
# The player lands within the boot's bound: 1 s bar, the main scene, at most 4 s for the remote
# configuration, 1 s bar and 1 s more, and the entry.
at=$(printf '%s\n' "$out" | grep -F -- "] ${landing[0]}" | head -n 1 | sed -E 's/^\[([0-9.]+)\].*/\1/')
awk -v t="$at" 'BEGIN { exit !(t < 9.0) }' || { echo "landed at $at s"; exit 1; }
echo "boot ok ($case, landed at $at s)"
