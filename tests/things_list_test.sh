#!/usr/bin/env bash
# The things list's generator refuses names that do not match the inventory, and follows the inventory's
# table when it changes. Runs on a copy of the assets.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tool=(python3 "$root/tools/things_list.py")

fresh() { rm -rf "$work/assets" && cp -r "$root/assets" "$work/assets"; }
fails_with() { # message words expected; the copy has been changed before
  if out="$("${tool[@]}" "$work/assets" 2>&1)"; then
    echo "accepted a bad names table (expected '$1')"; exit 1
  fi
  grep -q "$1" <<<"$out" || { echo "expected '$1', got: $out"; exit 1; }
  cmp -s "$root/assets/scenes/SampleScene.json" "$work/assets/scenes/SampleScene.json" ||
    { echo "a refused table still changed the scene"; exit 1; }
}

fresh && sed -i '/^item top1 /d' "$work/assets/things.txt" && fails_with "top1 has no name"
fresh && echo "item noSuchItem A thing" >>"$work/assets/things.txt" && fails_with "noSuchItem has a name but no cell"
fresh && sed -i '/^page 3 /d' "$work/assets/things.txt" && fails_with "page 3 has cells but no heading"
fresh && echo "button noSuchButton Does things" >>"$work/assets/things.txt" && fails_with "one object named noSuchButton"
fresh && echo "item crate Another crate" >>"$work/assets/things.txt" && fails_with "crate already has a name"
fresh && echo "thing crate Crate" >>"$work/assets/things.txt" && fails_with "expected 'button OBJECT TEXT'"

# A cell moved to another page moves its row under that page's heading; the scene is then up to date.
fresh
sed -i 's/^crate \+1 0 3 /crate 2 2 3 /' "$work/assets/inventory.txt" # page 2's free slot
python3 "$root/tools/inventory_cells.py" "$work/assets"
if "${tool[@]}" --check "$work/assets" 2>/dev/null; then echo "a changed table passed the check"; exit 1; fi
"${tool[@]}" "$work/assets"
"${tool[@]}" --check "$work/assets"
python3 - "$work/assets/scenes/SampleScene.json" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1]))
def find(nodes, name):
    for o in nodes:
        if o.get("name") == name:
            return o
        hit = find(o.get("children", []), name)
        if hit:
            return hit
rows = find(scene["objects"], "thingsRows")["children"]
top = {r["name"]: -r["components"][0]["anchoredPosition"][1] for r in rows}
assert top["page2Heading"] < top["crateThing"] < top["page3Heading"], "the crate is not listed under page 2"
PY
echo ok
