#!/usr/bin/env bash
# The generated assets under assets/ are what tools/assets.py builds, byte for byte: a tool or an input that
# changed without its assets being rebuilt (or an asset edited by hand) fails here, naming the files. The
# build goes into a temporary folder; the checkout is only read.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
touch "$work/started"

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
