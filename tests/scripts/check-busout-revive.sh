#!/bin/sh
# A bus-out jam revived by a rewarded video on a fresh install with the shipped settings and no
# remote file: the scripted player's road up to its jam is replayed in vexlo, the fail dialog's
# revive is tapped, the video is watched and the level goes on.
# Usage: check-busout-revive.sh VEXLO_TOOLS VEXLO
tools="$1"; vexlo="$2"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
plain() { sed -E 's/^\[[0-9.]+\] //' "$1"; }

mkdir "$dir/a" "$dir/b"
${VEXLO_EMULATOR} "$tools" busout play --data-dir "$dir/a" --until-level 2 --jam-at 1 --script-out "$dir/run.txt" \
  > "$dir/a.out" 2>&1 || fail "busout play exited $?: $(tail -1 "$dir/a.out")"
# Up to the fail dialog's replay, which the revive takes the place of.
awk '/FailDialog\/Panel\/replayButton/ { exit } { print }' "$dir/run.txt" > "$dir/revive.txt"
printf 'tap UIDialogController/Dialogs/FailDialog/Panel/reviveButton\nwait 25\nquit\n' >> "$dir/revive.txt"
${VEXLO_EMULATOR} "$vexlo" --headless --data-dir "$dir/b" --script "$dir/revive.txt" > "$dir/b.out" 2>&1 ||
  fail "vexlo exited $?"
seq=$(plain "$dir/b.out" | grep -E '^(level (lose|revive|replay) BusOut 1|ad rewarded rv_revive .*|dialog hide FailDialog)$' | tr '\n' '|')
[ "$seq" = "level lose BusOut 1|ad rewarded rv_revive shown|ad rewarded rv_revive watched|level revive BusOut 1|dialog hide FailDialog|" ] ||
  fail "the revive's lines were '$seq'"
echo "busout revive ok"
