#!/usr/bin/env bash
# The inventory generator refuses tables that would break the inventory, and writes a scene that it then
# finds up to date. Runs on a copy of the assets.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tool=(python3 "$root/tools/inventory_cells.py")

# The bad lines use a slot that the plan in assets/README.md leaves free (page 2 row 2 column 3).
fails_with() { # table line to add, expected words in the message
  rm -rf "$work/assets" && cp -r "$root/assets" "$work/assets"
  echo "$1" >>"$work/assets/inventory.txt"
  if out="$("${tool[@]}" "$work/assets" 2>&1)"; then
    echo "accepted a bad line: $1"; exit 1
  fi
  grep -q "$2" <<<"$out" || { echo "for '$1' expected '$2', got: $out"; exit 1; }
  cmp -s "$root/assets/scenes/SampleScene.json" "$work/assets/scenes/SampleScene.json" ||
    { echo "a refused table still changed the scene"; exit 1; }
}

fails_with "Stick 2 2 3 ui_cell_stick" "already has a cell"
fails_with "Stick2 1 0 0 ui_cell_stick2" "is taken by Stick"
fails_with "noSuchItem 2 2 3 ui_cell_stick" "no template"
fails_with "zombie1 2 2 3 noSuchPicture" "no picture"
fails_with "zombie1 2 2 3 ui_cell_stick noSuchSound" "no sound"
fails_with "Stick 4 0 0 ui_cell_stick" "page must be"
fails_with "Stick 1 7 0 ui_cell_stick" "rows 0 to 6"
fails_with "Stick 2 0 4 ui_cell_stick" "columns 0 to 3"
fails_with "Stick 2 0 one ui_cell_stick" "whole numbers"

# A moved cell is rewritten, found up to date, and the rest of the scene is left as it was.
rm -rf "$work/assets" && cp -r "$root/assets" "$work/assets"
sed -i 's/^crate \+1 0 3 /crate 2 2 3 /' "$work/assets/inventory.txt"
if "${tool[@]}" --check "$work/assets" 2>/dev/null; then echo "a changed table passed the check"; exit 1; fi
"${tool[@]}" "$work/assets"
"${tool[@]}" --check "$work/assets"
grep -q '"rec": "Canvas/inventoryBG/invL2/crateCell", "row": 2, "column": 3, "category": 2' \
  "$work/assets/scenes/SampleScene.json" || { echo "crateCell was not moved to page 2"; exit 1; }
python3 - "$root/assets/scenes/SampleScene.json" "$work/assets/scenes/SampleScene.json" <<'PY'
import json, sys
def without_cells(path):
    scene = json.load(open(path))
    def strip(o):
        if o.get("name") in ("invL1", "invL2", "invL3"):
            o.pop("children", None)
        for c in o.get("children", []):
            strip(c)
    for o in scene["objects"]:
        strip(o)
    return scene
if without_cells(sys.argv[1]) != without_cells(sys.argv[2]):
    sys.exit("the generator changed the scene outside the page panels' cells")
PY
echo ok
