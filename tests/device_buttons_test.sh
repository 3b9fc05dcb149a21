#!/usr/bin/env bash
# The device button generator refuses tables that would break a device, and writes a scene and selection
# rows and button list that it then finds up to date. Runs on a copy of the checkout's assets and behaviour sources.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tool=(python3 "$root/tools/device_buttons.py" --root "$work/copy")
table="$work/copy/assets/devices.txt"

fresh() {
  rm -rf "$work/copy" && mkdir "$work/copy"
  cp -r "$root/assets" "$root/world" "$root/figures" "$root/hazards" "$root/devices" "$work/copy/"
}

unchanged() {
  cmp -s "$root/assets/scenes/SampleScene.json" "$work/copy/assets/scenes/SampleScene.json" &&
    cmp -s "$root/devices/device_rows.cpp" "$work/copy/devices/device_rows.cpp" &&
    cmp -s "$root/world/device_buttons.cpp" "$work/copy/world/device_buttons.cpp"
}

fails_with() { # sed expression applied to the table, expected words in the message
  fresh
  sed -i "$1" "$table"
  cmp -s "$root/assets/devices.txt" "$table" && { echo "the case '$1' did not change the table"; exit 1; }
  if out="$("${tool[@]}" "$work/copy/assets" 2>&1)"; then
    echo "accepted a bad table: $1"; exit 1
  fi
  grep -q "$2" <<<"$out" || { echo "for '$1' expected '$2', got: $out"; exit 1; }
  unchanged || { echo "a refused table still changed the scene or the rows"; exit 1; }
}

fails_with '/^bomb1 /p' "template bomb1 is already bomb1's"
fails_with 's/^bomb2 \( *\)globalDetonate2 /bomb2\1globalDetonate /' "handle globalDetonate is already bomb1's"
fails_with 's/^bomb2 \(.*\)detonate2Button /bomb2\1detonateButton /' "button detonateButton is already"
fails_with 's/^sanke1 /noSuchDevice /' "no template templates/noSuchDevice.json"
fails_with 's/ ui_dev_auto / noSuchPicture /' "no picture sprites/noSuchPicture.svg"
fails_with 's/ globalautoGo / globalNoSuchCar /' "display has no object reference 'globalNoSuchCar'"
fails_with 's/ autoButton / adReady /' "display has no object reference 'adReady'"
fails_with 's/ onClickAuto / onClickNothing /' "buttonGlobalGO has no operation 'onClickNothing'"
fails_with 's/ onClickAuto / noSuchHandler.onClickAuto /' "no behaviour 'noSuchHandler'"
fails_with 's/ magnet\.magnetOn/ magnet.noSuchFlag/' "magnet has no flag 'noSuchFlag'"
fails_with 's/ magnet\.magnetOn/ magnetOn/' "the state must be behaviour.flag"
fails_with 's/ magnetOn \( *\)magnet\.magnetOn/ magnetOn \1-/' "a picture pair needs its state"
fails_with 's/ magnetOn \( *\)magnet\.magnetOn/ noSuchPair \1magnet.magnetOn/' "no picture list 'noSuchPair'"
fails_with 's/ metak=metak/ metak=noSuchShell/' "no template, sound or picture 'noSuchShell'"
fails_with 's/ metak=metak/ noSuchField=metak/' "buttonGlobalGO has no field 'noSuchField'"
fails_with 's/ metak=metak/ metak/' "'metak' is not field=value"
fails_with 's/ ui_dev_auto .*/ ui_dev_auto/' "expected 'template handle button"

# A scene that cannot be rewritten (two objects named as a device button) is refused with a message, as a
# bad table is, and left alone.
fresh
sed -i '0,/"name": "Zid"/s//"name": "detonateButton"/' "$work/copy/assets/scenes/SampleScene.json"
cp "$work/copy/assets/scenes/SampleScene.json" "$work/scene-before.json"
if out="$("${tool[@]}" "$work/copy/assets" 2>&1)"; then echo "accepted a scene with two detonateButtons"; exit 1; fi
grep -q "^device_buttons: .*expected one object named detonateButton" <<<"$out" ||
  { echo "expected a refusal naming detonateButton, got: $out"; exit 1; }
cmp -s "$work/scene-before.json" "$work/copy/assets/scenes/SampleScene.json" || { echo "a refused scene changed"; exit 1; }

# Everything outside the device buttons under Canvas and the controller's references to them, as JSON.
outside() {
  python3 - "$1" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1]))
for o in scene["objects"]:
    if o["name"] == "Canvas":
        o["children"] = [c for c in o["children"] if not c["name"].endswith("Button") or c["name"] in (
            "zoomInButton", "zoomOutButton", "moveButton", "ropeButton", "deleteAllButton", "thingsButton")]
    for c in o.get("components", []):
        if c["type"] == "display":
            for k in [k for k in c if k.endswith("Button") and k != "xButton"]:
                del c[k]
print(json.dumps(scene, sort_keys=True))
PY
}

# A changed picture and a removed device are rewritten, found up to date, and the rest is left as it was.
fresh
sed -i -e 's/ ui_dev_tenk / ui_dev_auto /' -e '/^vatromet1 /d' "$table"
if "${tool[@]}" --check "$work/copy/assets" 2>/dev/null; then echo "a changed table passed the check"; exit 1; fi
"${tool[@]}" "$work/copy/assets"
"${tool[@]}" --check "$work/copy/assets"
scene="$work/copy/assets/scenes/SampleScene.json"
python3 - "$scene" "$work/copy/devices/device_rows.cpp" "$work/copy/world/device_buttons.cpp" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1]))
canvas = next(o for o in scene["objects"] if o["name"] == "Canvas")
buttons = {c["name"]: c for c in canvas["children"]}
controller = next(c for c in scene["objects"][0]["components"] if c["type"] == "display")
tank = next(c for c in buttons["tenkButton"]["components"] if c["type"] == "image")
if tank["sprite"] != "ui_dev_auto":
    sys.exit("the tank button's picture was not rewritten")
if "vatrometButton" in buttons or "vatrometButton" in controller:
    sys.exit("the removed rocket keeps its button or its reference")
if controller.get("tenkButton") != "Canvas/tenkButton":
    sys.exit("the tank button lost its reference")
rows = open(sys.argv[2]).read()
if "vatromet1(Clone)" in rows or '"top1(Clone)", &display::globaltenkFire' not in rows:
    sys.exit("the selection rows do not follow the table")
hidden = open(sys.argv[3]).read()
if "vatrometButton" in hidden or "&display::tenkButton," not in hidden:
    sys.exit("the buttons that a press hides do not follow the table")
PY
[ "$(outside "$root/assets/scenes/SampleScene.json")" = "$(outside "$scene")" ] ||
  { echo "the generator changed the scene outside the device buttons"; exit 1; }
echo ok
