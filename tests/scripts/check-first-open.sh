#!/usr/bin/env bash
# Runs vexlo headless in a fresh data folder and checks analytics.jsonl: the second analytics
# service's "first_open" is there, and every line is one event object of the documented shape.
# VEXLO_EMULATOR (a cross build's runner) prefixes the run.
#   check-first-open.sh VEXLO [vexlo options...]
set -euo pipefail
vexlo=$1; shift
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
read -r -a runner <<< "${VEXLO_EMULATOR:-}"
"${runner[@]}" "$vexlo" --headless --data-dir "$dir" "$@" >/dev/null
log="$dir/analytics.jsonl"
[ -s "$log" ] || { echo "no analytics.jsonl in the data folder"; ls -la "$dir"; exit 1; }
grep -q '^{"t": [0-9]*\.[0-9][0-9][0-9], "service": "analytics2", "event": "first_open", "params": {}}$' "$log" ||
  { echo "no first_open of the second analytics service:"; cat "$log"; exit 1; }
shape='^\{"t": [0-9]+\.[0-9]{3}, "service": "(analytics|analytics2|crash|attribution)", "event": "([^"\\]|\\.)*", "params": \{.*\}\}$'
if grep -Evq "$shape" "$log"; then
  echo "lines not in the event format:"; grep -Ev "$shape" "$log"; exit 1
fi
echo "first_open recorded"
