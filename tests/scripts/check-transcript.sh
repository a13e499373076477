#!/usr/bin/env bash
# Runs vexlo and checks its transcript: expected lines (without time stamps) must appear in order,
# and the last line must match the given final line. VEXLO_EMULATOR (a cross build's runner) prefixes the run.
#   check-transcript.sh VEXLO LAST_LINE "expected 1" "expected 2" ... -- vexlo options...
set -euo pipefail
vexlo=$1; last=$2; shift 2
expected=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do expected+=("$1"); shift; done
shift
read -r -a runner <<< "${VEXLO_EMULATOR:-}"
out=$("${runner[@]}" "$vexlo" "$@")
stripped=$(printf '%s\n' "$out" | sed -E 's/^\[[0-9.]+\] //')
actual_last=$(printf '%s\n' "$stripped" | tail -n 1)
if [ "$actual_last" != "$last" ]; then
  echo "last line is '$actual_last', expected '$last'"; printf '%s\n' "$out" | tail -20; exit 1
fi
rest=$stripped
for e in "${expected[@]}"; do
  pos=$(printf '%s\n' "$rest" | grep -n -F -x -- "$e" | head -n 1 | cut -d: -f1 || true)
  if [ -z "$pos" ]; then echo "missing (in order): $e"; printf '%s\n' "$out" | head -40; exit 1; fi
  rest=$(printf '%s\n' "$rest" | tail -n +"$((pos + 1))")
done
echo "transcript ok"
