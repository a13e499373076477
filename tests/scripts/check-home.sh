#!/usr/bin/env bash
# A returning player's home screen, played headless as a new session would:
#   check-home.sh VEXLO play   the Play button shows the next normal level and leads into bus-out play
#   check-home.sh VEXLO skin   the "Skin" tab opens the shop
# VEXLO_EMULATOR (a cross build's runner) prefixes the run.
set -euo pipefail
vexlo=$1; case=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
read -r -a runner <<< "${VEXLO_EMULATOR:-}"
echo '{"CurrentBusOutLevel": 3, "CurrentlevelClassic": 4, "IsTutorialBusOutLevel1": true}' > "$dir/UserProfileData"
home=UIDialogController/Dialogs/DialogMainMenu
case $case in
  play) printf 'wait 8\ndump ui\ntap %s/_btnGameplay\nwait 5\nquit\n' "$home" > "$dir/script"
        expected=("dialog show DialogMainMenu" "scene load GamePlayBO") ;;
  skin) printf 'wait 8\ntap %s/BottomBar/_tabSystem/Skin\nwait 2\nquit\n' "$home" > "$dir/script"
        expected=("dialog show DialogMainMenu" "dialog show ShopDialog") ;;
  *) echo "unknown case $case"; exit 2 ;;
esac
out=$("${runner[@]}" "$vexlo" --headless --data-dir "$dir" --script "$dir/script")
stripped=$(printf '%s\n' "$out" | sed -E 's/^\[[0-9.]+\] //')
rest=$stripped
for e in "${expected[@]}"; do
  pos=$(printf '%s\n' "$rest" | grep -n -F -x -- "$e" | head -n 1 | cut -d: -f1 || true)
  if [ -z "$pos" ]; then echo "missing (in order): $e"; printf '%s\n' "$out" | tail -40; exit 1; fi
  rest=$(printf '%s\n' "$rest" | tail -n +"$((pos + 1))")
done
if [ "$case" = play ]; then
  # Normal level 0 is next: the "Classic" look with the shown level.
  for line in "ui $home/_btnGameplay/_btnPlayMultiState/Classic active=1" \
              "ui $home/_btnGameplay/_btnPlayMultiState/Hard active=0"; do
    printf '%s\n' "$stripped" | grep -q -F -- "$line" || { echo "missing: $line"; exit 1; }
  done
  printf '%s\n' "$stripped" | grep -F -- "_btnPlayMultiState/Classic/_txtLevelClassic " | grep -q -F 'text="LV 4"' ||
    { echo "the Play label is not LV 4"; exit 1; }
fi
if printf '%s\n' "$stripped" | grep -q '^log error'; then echo "errors logged:"; printf '%s\n' "$stripped" | grep '^log error'; exit 1; fi
echo "home ok ($case)"
