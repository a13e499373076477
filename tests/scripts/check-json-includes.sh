#!/usr/bin/env bash
# Record numbers are range-checked by engine/Json.h's serializer; a file that includes nlohmann
# directly would read them unchecked (and mixing the two is undefined). Only Json.h may.
set -euo pipefail
cd "$(dirname "$0")/../.."
hits=$(grep -rln --include='*.h' --include='*.cpp' '#include <nlohmann/json' src tools fuzz tests bench | grep -v '^src/engine/Json.h$' || true)
if [ -n "$hits" ]; then
  echo "include engine/Json.h instead of nlohmann in:"; echo "$hits"; exit 1
fi
echo "json includes ok"
