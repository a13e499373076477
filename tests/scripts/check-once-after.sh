#!/usr/bin/env bash
# Runs vexlo in a fresh data folder and checks that a transcript line (without its time stamp) appears exactly once, and
# after a given earlier line. VEXLO_EMULATOR (a cross build's runner) prefixes the run.
#   check-once-after.sh VEXLO "line" "earlier line" -- vexlo options...
set -euo pipefail
vexlo=$1; line=$2; earlier=$3; shift 3
[ "${1:-}" = "--" ] && shift
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
read -r -a runner <<< "${VEXLO_EMULATOR:-}"
out=$("${runner[@]}" "$vexlo" --data-dir "$dir" "$@")
stripped=$(printf '%s\n' "$out" | sed -E 's/^\[[0-9.]+\] //')
count=$(printf '%s\n' "$stripped" | grep -c -F -x -- "$line" || true)
if [ "$count" -ne 1 ]; then echo "'$line' appears $count times, expected once"; printf '%s\n' "$out" | head -40; exit 1; fi
at=$(printf '%s\n' "$stripped" | grep -n -F -x -- "$line" | cut -d: -f1)
before=$(printf '%s\n' "$stripped" | grep -n -F -x -- "$earlier" | head -n 1 | cut -d: -f1 || true)
if [ -z "$before" ] || [ "$before" -ge "$at" ]; then
  echo "'$line' does not follow '$earlier'"; printf '%s\n' "$out" | head -40; exit 1
fi
echo "transcript ok"
