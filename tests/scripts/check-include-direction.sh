#!/usr/bin/env bash
# The layers include downward only. The engine includes only itself; the services the engine and
# themselves. The bottom of the game, src/core and src/levels, includes the engine, the services,
# each other and leaf record headers, in its source files as in its headers. A leaf record header
# holds records or enums without behaviour: no component, no singleton, no static functions (a
# static facade reaches a service however plain it looks), and it includes only the standard
# library, engine/ and other leaf record headers. A function declared without its body counts as
# behaviour: its body lives in a source file of the header's own folder. So a record a lower floor needs never drags the
# rooms above it in.
#
# Usage: check-include-direction.sh [root]  (the checkout by default; the self-test passes a tree
# of its own).
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"

quoted_includes() { sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"; }

declare -A leaf_memo=()
# 0 when src/$1 is a leaf record header; the walk marks a header "no" before looking into it, so an
# include cycle is not a leaf.
is_leaf() {
  local header=$1 file="src/$1" inc
  if [ -n "${leaf_memo[$header]:-}" ]; then [ "${leaf_memo[$header]}" = yes ]; return; fi
  leaf_memo[$header]=no
  [ -f "$file" ] || return 1
  if grep -qE 'public[[:space:]]+(engine::)?Component\b|Singleton[A-Za-z]*<' "$file"; then return 1; fi
  # A static member function or a static data member outside a constant: the facade's mark.
  if grep -qE '^[[:space:]]*static[[:space:]]+' "$file" &&
     grep -E '^[[:space:]]*static[[:space:]]+' "$file" | grep -qvE '^[[:space:]]*static[[:space:]]+(inline[[:space:]]+)?constexpr\b'; then
    return 1
  fi
  if grep -vE '=' "$file" | grep -qE '\)([[:space:]]|const|noexcept|override)*;'; then
    return 1
  fi
  while read -r inc; do
    [ -z "$inc" ] && continue
    case "$inc" in engine/*) continue ;; esac
    is_leaf "$inc" || return 1
  done < <(quoted_includes "$file")
  leaf_memo[$header]=yes
}

failures=()
check_folder() {  # folder, allowed prefixes (space separated), leaves allowed (yes/no), file globs...
  local folder=$1 allowed=$2 leaves=$3 file inc prefix ok
  shift 3
  [ -d "src/$folder" ] || return 0
  while read -r file; do
    while read -r inc; do
      [ -z "$inc" ] && continue
      ok=no
      for prefix in $allowed; do
        case "$inc" in "$prefix"/*) ok=yes ;; esac
      done
      if [ $ok = no ] && [ "$leaves" = yes ] && is_leaf "$inc"; then ok=yes; fi
      [ $ok = yes ] || failures+=("$file includes $inc")
    done < <(quoted_includes "$file")
  done < <(for glob in "$@"; do find "src/$folder" -name "$glob"; done | sort)
}

check_folder engine "engine" no '*.h' '*.cpp'
check_folder services "engine services" no '*.h' '*.cpp'
check_folder core "engine services core levels" yes '*.h' '*.cpp'
check_folder levels "engine services core levels" yes '*.h' '*.cpp'

if [ ${#failures[@]} -gt 0 ]; then
  echo "includes against the layer direction:"; printf '%s\n' "${failures[@]}"; exit 1
fi
echo "include direction ok"
