#!/usr/bin/env bash
# The layer check refuses what it must: a source file of core including a feature folder, a static
# facade passed off as a leaf, and it still lets a true leaf record through.
set -euo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check-include-direction.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/src/{engine,core,levels,live,app}
printf '#pragma once\nstruct Json {};\n' > "$tree/src/engine/Json.h"
printf '#pragma once\n#include "engine/Json.h"\nenum class Mode { A, B };\nstruct Item { int points = 0; };\n' > "$tree/src/live/Item.h"
printf '#pragma once\n#include <string>\nclass Tracker {\n public:\n  static void LogEvent(const std::string& name);\n};\n' > "$tree/src/app/Tracker.h"
printf '#include "core/Rules.h"\n' > "$tree/src/core/Rules.cpp"
printf '#pragma once\n#include "live/Item.h"\n' > "$tree/src/core/Rules.h"

expect() {  # outcome (pass/fail), the line the check must print, what the case is
  local outcome=$1 line=$2 case=$3 out rc=0
  out=$("$check" "$tree" 2>&1) || rc=$?
  if [ "$outcome" = pass ] && [ $rc -ne 0 ]; then echo "$case: refused: $out"; exit 1; fi
  if [ "$outcome" = fail ] && [ $rc -eq 0 ]; then echo "$case: let through"; exit 1; fi
  grep -qxF "$line" <<<"$out" || { echo "$case: no line '$line' in: $out"; exit 1; }
}

expect pass "include direction ok" "a header of core including a leaf record"
printf '#include "core/Rules.h"\n#include "live/Item.h"\n#include "live/TaskController.h"\n' > "$tree/src/core/Rules.cpp"
printf '#pragma once\nclass TaskController { public: void Update(); };\n' > "$tree/src/live/TaskController.h"
expect fail "src/core/Rules.cpp includes live/TaskController.h" "a source file of core including live/"
printf '#include "core/Rules.h"\n#include "app/Tracker.h"\n' > "$tree/src/core/Rules.cpp"
expect fail "src/core/Rules.cpp includes app/Tracker.h" "a static facade as a leaf"
printf '#include "core/Rules.h"\n' > "$tree/src/core/Rules.cpp"
printf '#pragma once\n#include "app/Tracker.h"\n' > "$tree/src/levels/Plan.h"
expect fail "src/levels/Plan.h includes app/Tracker.h" "a header of levels including a facade"
echo "the layer check catches what it must"
