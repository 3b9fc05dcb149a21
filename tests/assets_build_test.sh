#!/usr/bin/env bash
# The generated assets under assets/ are what tools/assets.py builds, byte for byte: a tool or an input that
# changed without its assets being rebuilt (or an asset edited by hand) fails here, naming the files. The
# build goes into a temporary folder; the checkout is only read.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
touch "$work/started"

# Two steps writing the same file (or the same picture's settings) is refused, naming both; a step that
# edits what an earlier one wrote builds on it.
python3 - "$root/tools" "$work/writer" <<'PY'
import os, sys
sys.path.insert(0, sys.argv[1])
from asset_writing import AssetError, AssetWriter
w = AssetWriter(sys.argv[2], sys.argv[2])
w.step = "first"
w.picture("a", "<svg/>")
w.sprite_settings({"a": {"pixelsPerUnit": 160}})
w.step = "second"
for attempt in (lambda: w.picture("a", "<svg/>"), lambda: w.sprite_settings({"a": {}})):
    try:
        attempt()
        sys.exit("a second step overwrote the first one's work")
    except AssetError as e:
        assert "first" in str(e) and "second" in str(e), e
w.edit("sprites/a.svg", lambda text: text + "<!-- second -->")
assert open(os.path.join(sys.argv[2], "sprites/a.svg")).read() == "<svg/><!-- second -->"
PY

python3 "$root/tools/assets.py" --out "$work/assets"

differ=()
count=0
while IFS= read -r -d '' built; do
  relative="${built#"$work/assets/"}"
  count=$((count + 1))
  if [[ ! -f "$root/assets/$relative" ]]; then
    differ+=("assets/$relative (not committed)")
  elif ! cmp -s "$built" "$root/assets/$relative"; then
    differ+=("assets/$relative")
  fi
done < <(find "$work/assets" -type f -print0 | sort -z)

if ((count == 0)); then
  echo "tools/assets.py wrote nothing"
  exit 1
fi
touched="$(find "$root/assets" -newer "$work/started" -print)"
if [[ -n "$touched" ]]; then
  echo "tools/assets.py --out wrote into the checkout:"
  echo "$touched"
  exit 1
fi
if ((${#differ[@]})); then
  echo "${#differ[@]} of $count built files differ from what is committed (run python3 tools/assets.py and commit):"
  printf '  %s\n' "${differ[@]}"
  exit 1
fi
echo "ok: $count files as built"
