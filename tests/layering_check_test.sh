#!/usr/bin/env bash
# The layering check fails on a small tree where the world includes a figure header, and passes once the
# include goes the allowed way; inside the engine, it fails where a room's header includes a room above it
# and where a room is not in its table.
set -euo pipefail
check="$(cd "$(dirname "$0")/.." && pwd)/tools/check-layering.sh"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/world" "$root/figures"
echo '#include "figures/stick.h"' > "$root/world/bin.h"
if "$check" "$root"; then
  echo "the check passed a world header that includes a figure header"
  exit 1
fi
mv "$root/world/bin.h" "$root/figures/bin.h"
echo '#include "world/display.h"' > "$root/figures/stick.h"
"$check" "$root"

mkdir -p "$root/engine/io" "$root/engine/render"
echo '#include "engine/render/renderer.h"' > "$root/engine/io/assets.h"
if "$check" "$root"; then
  echo "the check passed an engine/io header that includes engine/render"
  exit 1
fi
echo '#include "engine/core/math.h"' > "$root/engine/io/assets.h"
echo '#include "engine/io/assets.h"' > "$root/engine/render/renderer.h"
"$check" "$root"
mkdir -p "$root/engine/gadgets"
if "$check" "$root"; then
  echo "the check passed an engine room it does not know"
  exit 1
fi
