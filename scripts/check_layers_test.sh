#!/usr/bin/env bash
# Checks scripts/check_layers.sh itself on a small planted tree: an upward include fails it and
# is named; includes of the same layer or below, and system headers, pass.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/cmake" "$tree/engine/src" "$tree/match" "$tree/ui" "$tree/scenes"
cp "$here/../cmake/layers.txt" "$tree/cmake/layers.txt"
printf '#include <vector>\n#include "CloneContext.h"\n' > "$tree/engine/src/Object.cpp"
printf '#include <engine/Object.h>\n#include "ui/Layout.h"\n#include "data/Records.h"\n' > "$tree/match/Card.h"
printf '#include "match/Card.h"\n#include "shell/MainManager.h"\n' > "$tree/scenes/Table.cpp"

if ! out=$(bash "$here/check_layers.sh" "$tree" 2>&1); then
  echo "check_layers_test: a tree without upward includes failed:" >&2
  echo "$out" >&2
  exit 1
fi

printf '#include "match/Card.h"\n' >> "$tree/ui/Layout.h"
printf '#  include <scenes/Registry.h>\n' >> "$tree/engine/src/Object.cpp"
if out=$(bash "$here/check_layers.sh" "$tree" 2>&1); then
  echo "check_layers_test: planted upward includes passed:" >&2
  echo "$out" >&2
  exit 1
fi
for want in "ui/Layout.h:1: ui (layer 3) includes match/Card.h (layer 4)" \
            "engine/src/Object.cpp:3: engine (layer 1) includes scenes/Registry.h (layer 8)"; do
  if ! grep -qF "$want" <<<"$out"; then
    echo "check_layers_test: the report lacks \"$want\":" >&2
    echo "$out" >&2
    exit 1
  fi
done
if grep -q "Card.h:" <<<"$out"; then
  echo "check_layers_test: a downward include was reported:" >&2
  echo "$out" >&2
  exit 1
fi
echo "check_layers_test: planted upward includes are caught"
