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
# Inside the engine, a room's headers include only the rooms beneath it, so that each room can be read
# with only those open: core <- io, net <- scene <- physics, render, ui, platform <- script. A room's
# sources may use any room (the engine, engine/engine.h, ties them together). The scene hears of contacts
# through the physics room's events header, which itself includes only core.
declare -A beneath=(
  [core]=""
  [io]="core"
  [net]="core"
  [scene]="core io physics/events.h"
  [physics]="core scene"
  [render]="core io scene"
  [ui]="core io scene"
  [platform]="core io scene"
  [script]="core platform"
)
for room in "${!beneath[@]}"; do
  [ -d "engine/$room" ] || continue
  for file in engine/"$room"/*.h; do
    [ -f "$file" ] || continue
    while IFS= read -r included; do
      [[ "$included" == engine/*/* ]] || continue
      rest="${included#engine/}"
      other="${rest%%/*}"
      [ "$other" = "$room" ] && continue
      if [[ " ${beneath[$room]} " != *" $other "* && " ${beneath[$room]} " != *" $rest "* ]]; then
        echo "$file includes \"$included\": headers of engine/$room may use only ${beneath[$room]:-nothing else}"
        bad=1
      fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  done
done
for folder in engine/*/; do
  [ -d "$folder" ] || continue
  room="$(basename "$folder")"
  if [ -z "${beneath[$room]+set}" ]; then
    echo "engine/$room is a room the layering check does not know: add it with the rooms beneath it"
    bad=1
  fi
done
exit "$bad"
