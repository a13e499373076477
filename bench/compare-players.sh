#!/bin/bash
# Side-by-side CPU time of the scripted players (or the cold boot's wall time) for two builds with
# the developer tools on, run interleaved in one go so load drift hits both alike.
#   bench/compare-players.sh OLD_BIN NEW_BIN busout|roadgrid|boot PAIRS [OUT]
# OLD_BIN and NEW_BIN are bin folders of release builds configured with -DVEXLO_DEV_TOOLS=ON
# (vexlo-tools and vexlo in each). Every run gets a fresh data folder and the same fixed clock; the
# order within a pair alternates. Road grid plays a copy of tests/roadgrid/data/classic0 with
# bosses off to level 122, bus-out a new install to level 62; boot is `vexlo --headless
# --seconds 2.7` on a new install. Prints each run ("label cpu wall", boot adding the wall time to
# the first board's "level start" line), then the medians (CPU user+sys for the players, wall for
# boot) with the load average. The first pair's outputs stay in OUT (default a temp folder) as
# old.out and new.out, for diffing their level, coins and dialog lines.
set -euo pipefail
old="$1"; new="$2"; what="$3"; pairs="$4"; out="${5:-$(mktemp -d)}"
repo="$(cd "$(dirname "$0")/.." && pwd)"
clock="2027-01-04 10:00:00"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

boot_run() {  # bin-folder label folder
  python3 -c '
import os, shutil, subprocess, sys, time
bin, label, d, clock = sys.argv[1:5]
t0 = time.perf_counter()
p = subprocess.Popen([bin + "/vexlo", "--headless", "--seconds", "2.7", "--data-dir", d, "--clock", clock],
                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, bufsize=1)
board = 0.0
for line in p.stdout:
    if not board and "level start BusOut 0" in line: board = time.perf_counter() - t0
_, status, use = os.wait4(p.pid, 0)
wall = time.perf_counter() - t0
shutil.rmtree(d)
if status: sys.exit(label + " boot failed")
print(f"{label} {use.ru_utime + use.ru_stime:.3f} {wall:.4f} {board:.4f}")' "$@" "$clock"
}

run() {  # bin-folder label pair: one run, "label cpu wall" on stdout
  local bin="$1" label="$2" pair="$3" d="$work/$2-$3" cmd t0 t1 user sys
  mkdir "$d"
  case "$what" in
    busout) cmd=("$bin/vexlo-tools" busout play --data-dir "$d" --clock "$clock" --until-level 62) ;;
    roadgrid)
      cp -r "$repo/tests/roadgrid/data/classic0/." "$d"
      cmd=("$bin/vexlo-tools" roadgrid play --data-dir "$d" --clock "$clock"
        --remote-config "$repo/tests/roadgrid/data/no-boss.json" --until-level 122) ;;
    boot) boot_run "$bin" "$label" "$d"; return ;;
    *) echo "unknown: $what" >&2; exit 2 ;;
  esac
  t0=$(date +%s%N)
  /usr/bin/time -f "%U %S" -o "$d.time" "${cmd[@]}" > "$d.out" 2>&1 || { echo "$label run $pair failed: $(tail -1 "$d.out")" >&2; exit 1; }
  t1=$(date +%s%N)
  [ "$pair" = 1 ] && cp "$d.out" "$out/$label.out"
  read -r user sys < "$d.time"
  echo "$label $(echo "$user + $sys" | bc) $(echo "scale=4; ($t1 - $t0) / 1000000000" | bc)"
  rm -rf "$d" "$d.out" "$d.time"
}

# Wall figures follow the disk's fsync latency: the I/O pressure goes beside the load average.
load() { echo "$(uptime) | io $(head -1 /proc/pressure/io 2>/dev/null || echo unknown)"; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
medians() {  # column name
  local o n
  o=$(awk -v c="$1" '$1 == "old" { print $c }' "$results" | median)
  n=$(awk -v c="$1" '$1 == "new" { print $c }' "$results" | median)
  echo "median $2 old $o new $n change $(echo "scale=1; 100 * ($n - $o) / $o" | bc) %"
}

echo "load before: $(load)"
results="$work/results"
for i in $(seq 1 "$pairs"); do
  if [ $((i % 2)) = 1 ]; then run "$old" old "$i"; run "$new" new "$i"; else run "$new" new "$i"; run "$old" old "$i"; fi
done | tee "$results"
echo "load after: $(load)"
medians 2 "cpu (s)"
medians 3 "wall (s)"
if [ "$what" = boot ]; then medians 4 "wall to the first board (s)"; fi
echo "outputs in $out"
