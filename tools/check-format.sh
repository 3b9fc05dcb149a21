#!/usr/bin/env bash
# Fails when a C++ source of the game is not formatted as .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."
bad=0
while IFS= read -r -d '' f; do
  if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then
    echo "not formatted: $f (run clang-format -i $f)"
    bad=1
  fi
done < <(find app engine world figures hazards devices monetisation web tests bench tools \
           \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null)
exit "$bad"
