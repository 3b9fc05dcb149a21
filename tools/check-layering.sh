#!/usr/bin/env bash
# Fails when a subsystem includes a header of a subsystem that comes after it. Each subsystem may use the
# engine and the subsystems before it: world <- figures <- hazards <- devices, and world <- monetisation.
# The engine uses no subsystem; app/ may use them all. Usage: check-layering.sh [SOURCE_ROOT]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

declare -A allowed=(
  [engine]="engine"
  [world]="engine world"
  [figures]="engine world figures"
  [hazards]="engine world figures hazards"
  [devices]="engine world figures hazards devices"
  [monetisation]="engine world monetisation"
)
folders="engine world figures hazards devices monetisation app"

bad=0
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r -d '' file; do
    # Quoted includes only: "folder/name.h". Library headers use angle brackets.
    while IFS= read -r included; do
      top="${included%%/*}"
      [[ " $folders " == *" $top "* ]] || continue
      if [[ " ${allowed[$folder]} " != *" $top "* ]]; then
        echo "$file includes \"$included\": $folder may use only ${allowed[$folder]// /, }"
        bad=1
      fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  done < <(find "$folder" \( -name '*.cpp' -o -name '*.h' \) -print0)
done
exit "$bad"
