#!/usr/bin/env bash
# Fails when a tracked .cpp or .h file is not formatted as .clang-format says, with the pinned
# clang-format (14). Lists the files and the first differences; formats nothing.
#   scripts/check_format.sh          (DAIFUGO_SKIP_FORMAT=1 skips it)
# To format a file: clang-format-14 -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${DAIFUGO_SKIP_FORMAT:-0}" = "1" ]; then
  echo "check_format: skipped (DAIFUGO_SKIP_FORMAT=1)"
  exit 0
fi
tool=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$tool" >/dev/null; then
  echo "check_format: $tool is missing (scripts/setup.sh installs it)" >&2
  exit 2
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
bad=0
for f in "${files[@]}"; do
  if ! out=$("$tool" --style=file --dry-run -Werror "$f" 2>&1); then
    if [ $bad -lt 20 ]; then printf '%s\n' "$out" | head -4 >&2; fi
    bad=$((bad + 1))
  fi
done
if [ $bad -ne 0 ]; then
  echo "check_format: $bad of ${#files[@]} files are not formatted (clang-format-14 -i FILE)" >&2
  exit 1
fi
echo "check_format: ${#files[@]} files formatted"
