#!/usr/bin/env bash
# The layering check fails on a small tree where the world includes a figure header, and passes once the
# include goes the allowed way.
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
