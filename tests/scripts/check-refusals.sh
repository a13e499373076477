#!/usr/bin/env bash
# Hostile options and inputs: vexlo and vexlo-tools refuse a usage error with one line naming it and
# exit 2, say why a bad input fails with exit 1, and never crash, hang or run on as if all were well.
#   check-refusals.sh VEXLO VEXLO_TOOLS ASSETS
# VEXLO_EMULATOR (a cross build's runner) prefixes every run.
set -uo pipefail
vexlo=$1; tools=$2; assets=$3
read -r -a runner <<< "${VEXLO_EMULATOR:-}"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0

# expect RC NEEDLE CMD...: exits RC and the last line of stderr holds NEEDLE; a usage error (2)
# prints exactly one line and nothing on stdout.
expect() {
  local rc=$1 needle=$2; shift 2
  "${runner[@]}" "$@" >"$dir/out" 2>"$dir/err"
  local got=$?
  local lines; lines=$(wc -l <"$dir/err")
  if [ "$got" -ne "$rc" ] || ! tail -n 1 "$dir/err" | grep -q -F -- "$needle" ||
     { [ "$rc" -eq 2 ] && { [ "$lines" -ne 1 ] || [ -s "$dir/out" ]; }; }; then
    echo "FAIL (exit $got, want $rc with '$needle'): $*"; head -5 "$dir/err"; failed=1
  fi
}

touch "$dir/file" "$dir/empty.txt"
expect 2 "--seconds" "$vexlo" --headless --seconds nan
expect 2 "--seconds" "$vexlo" --headless --seconds -5
expect 2 "--seconds" "$vexlo" --headless --seconds abc
expect 2 "--data-dir" "$vexlo" --headless --seconds 1 --data-dir ""
expect 2 "--data-dir" "$vexlo" --headless --seconds 1 --data-dir "$dir/file"
expect 2 "--assets" "$vexlo" --headless --seconds 1 --assets /nonexistent
expect 2 "--clock" "$vexlo" --headless --seconds 1 --clock ""
printf 'focus lost 1e15\n' >"$dir/focus.txt"
expect 2 "seconds from 0 to" "$vexlo" --headless --seconds 1 --script "$dir/focus.txt"

expect 2 "--variant wants ftec, msl or findcar" "$vexlo" --headless --seconds 1 --variant bus
expect 2 "--variant wants ftec, msl or findcar" "$tools" roadgrid play --variant FTEC
expect 2 "unknown option '--bogus'" "$tools" levels gen --bogus
expect 2 "unexpected argument 'extra'" "$tools" levels check "$assets/Levels" extra
expect 2 "unknown option '--x'" "$tools" swipe run --from 0 --to 1 --mode classic --x
expect 2 "unknown option '--y'" "$tools" challenges gen --y
expect 2 "unknown option '--z'" "$tools" schedule --levels 1-2 --z
expect 2 "missing value after --count" "$tools" levels gen --set main --count
expect 2 "unknown option --bogus" "$tools" roadgrid map roadgrid-main 0 --bogus
expect 1 "holds no level" "$tools" levels draw "$dir/empty.txt"
expect 1 "cannot write $dir/none/out.json" "$tools" levels gen --set main --count 1 --seed 1 -o "$dir/none/out.json"

# Remote values nested tens of thousands deep: refused with the reason, and the game boots on its defaults.
python3 -c 'print("{\"k\": " + "[" * 58000 + "]" * 58000 + "}")' >"$dir/deep.json"
expect 1 "nested deeper than" "$tools" schedule --levels 1-2 --remote "$dir/deep.json"
out=$("${runner[@]}" "$vexlo" --headless --seconds 4 --data-dir "$dir/data" --remote-config "$dir/deep.json" | sed -E 's/^\[[0-9.]+\] //')
for line in "remote fetch failure bad-data" "scene switch Game" "frames 240"; do
  printf '%s\n' "$out" | grep -q -x -F "$line" || { echo "FAIL: deep remote values: no '$line'"; failed=1; }
done
out=$("${runner[@]}" "$vexlo" --headless --seconds 2 --data-dir "$dir/data" --remote-config "ftp://127.0.0.1/v.json")
printf '%s\n' "$out" | grep -q "remote fetch failure unsupported-scheme$" || { echo "FAIL: ftp:// gave no reason"; failed=1; }

# Every sub-command's --help prints its own usage on stdout and exits 0; a group's lists them all.
for sub in "levels draw" "levels check" "levels gen" "swipe gen" "swipe run" "challenges gen" "roadgrid map" \
           "roadgrid build" "roadgrid play" "busout build" "busout run" "busout gen" "busout play"; do
  read -r -a words <<< "$sub"
  first=$("${runner[@]}" "$tools" "${words[@]}" --help | head -n 1)
  case "$first" in
    "usage: vexlo-tools $sub "* | "usage: vexlo-tools ${words[0]} gen|run "*) ;;
    *) echo "FAIL: '$sub --help' began with '$first'"; failed=1 ;;
  esac
done
for group in "roadgrid map build play" "busout build run gen play"; do
  read -r -a words <<< "$group"
  listed=$("${runner[@]}" "$tools" "${words[0]}" --help)
  for sub in "${words[@]:1}"; do
    printf '%s\n' "$listed" | grep -q "(${words[0]} $sub --help)" || { echo "FAIL: '${words[0]} --help' does not list $sub"; failed=1; }
  done
done

# A script line that is no command names itself and the commands; a screenshot that cannot be
# written ends the run with exit 1 (headless writes none and only warns).
printf 'wait 1\nfly away\n' >"$dir/fly.txt"
expect 2 "line 2: unknown command 'fly' in 'fly away' (commands: wait S" "$vexlo" --headless --seconds 1 --script "$dir/fly.txt"
printf 'screenshot %s\nquit\n' "$dir/none/shot.png" >"$dir/shot.txt"
expect 0 "" "$vexlo" --headless --seconds 1 --script "$dir/shot.txt"
expect 2 "--screen wants WxH (200 to 4096" "$vexlo" --headless --seconds 1 --screen 16384x1
expect 2 "INDEX wants a whole number" "$tools" busout build busout-hard x
expect 1 "no boss level is open" "$tools" roadgrid play --boss --data-dir "$dir/fresh"

# The escape levels are proven, not left unknown.
"${runner[@]}" "$tools" levels check "$assets/Levels" | grep -q -x "swipeboard-escapselevelDatabase levels 2 valid 2 winnable 2" ||
  { echo "FAIL: the shipped escape set is not proven"; failed=1; }
[ $failed -eq 0 ] && echo "refusals ok"
exit $failed
