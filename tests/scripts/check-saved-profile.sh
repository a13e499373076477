#!/usr/bin/env bash
# Runs vexlo headless in a fresh data folder and checks that the player profile was written there
# under its class name, and written again later in the run (its previous copy exists).
# VEXLO_EMULATOR (a cross build's runner) prefixes the run.
#   check-saved-profile.sh VEXLO [vexlo options...]
set -euo pipefail
vexlo=$1; shift
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
read -r -a runner <<< "${VEXLO_EMULATOR:-}"
"${runner[@]}" "$vexlo" --headless --data-dir "$dir" "$@" >/dev/null
[ -s "$dir/UserProfileData" ] || { echo "no UserProfileData in the data folder"; ls -la "$dir"; exit 1; }
grep -q '"Coin":0' "$dir/UserProfileData" || { echo "UserProfileData is not the profile's JSON"; exit 1; }
[ -s "$dir/UserProfileData.prev" ] || { echo "the profile was written only once"; exit 1; }
echo "profile saved"
