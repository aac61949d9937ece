#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own (cmake/layers.txt).
#   scripts/check_layers.sh [ROOT]   (default: the repository this script lives in)
# A quoted or angled include whose first path part names a layered folder ("match/Card.h",
# <engine/Object.h>) counts; other includes (system headers, a folder's own relative ones) do not.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
layers="$root/cmake/layers.txt"
[ -f "$layers" ] || { echo "check_layers: no $layers" >&2; exit 2; }

folders=()
while read -r number rest; do
  case "$number" in ''|'#'*) continue ;; esac
  for f in $rest; do folders+=("$f"); done
done < "$layers"

cd "$root"
present=()
for f in "${folders[@]}"; do [ -d "$f" ] && present+=("$f"); done
[ ${#present[@]} -gt 0 ] || { echo "check_layers: no layered folder under $root" >&2; exit 2; }

find "${present[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
  xargs -0 grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]+[>"]' /dev/null |
  awk -v layers="$layers" '
    BEGIN {
      while ((getline line < layers) > 0) {
        if (line ~ /^[ \t]*(#|$)/) continue
        n = split(line, w, /[ \t]+/)
        for (i = 2; i <= n; i++) if (w[i] != "") layer[w[i]] = w[1] + 0
      }
      bad = 0
    }
    {
      # file:line:text
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2); lineno = rest; sub(/:.*/, "", lineno)
      text = substr(rest, length(lineno) + 2)
      split(file, p, "/"); own = p[1]
      if (!(own in layer)) next
      target = text; sub(/^[^<"]*[<"]/, "", target); sub(/[>"].*$/, "", target)
      split(target, q, "/"); dir = q[1]
      if (!(dir in layer) || index(target, "/") == 0) next
      if (layer[dir] > layer[own]) {
        printf "%s:%s: %s (layer %d) includes %s (layer %d)\n", file, lineno, own, layer[own], target, layer[dir]
        bad++
      }
    }
    END {
      if (bad) { printf "check_layers: %d upward include(s); reach a higher layer through a hook interface\n", bad > "/dev/stderr"; exit 1 }
    }'
echo "check_layers: every include keeps to the layers of cmake/layers.txt"
