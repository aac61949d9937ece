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
# Files in batches over every core (DAIFUGO_JOBS limits them): one file at a time takes
# a minute, in parallel a few seconds.
jobs=${DAIFUGO_JOBS:-$(nproc)}
status=0
out=$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 16 -P "$jobs" "$tool" --style=file --dry-run -Werror 2>&1) || status=$?
mapfile -t bad < <(grep -oE '^[^: ]+\.(cpp|h):[0-9]+:[0-9]+: error' <<<"$out" | cut -d: -f1 | sort -u)
if [ ${#bad[@]} -ne 0 ]; then
  for f in "${bad[@]:0:20}"; do grep -m4 -F -A1 "$f:" <<<"$out" | head -4 >&2; done
  echo "check_format: ${#bad[@]} of ${#files[@]} files are not formatted (clang-format-14 -i FILE)" >&2
  exit 1
fi
if [ $status -ne 0 ]; then
  printf '%s\n' "$out" | head -20 >&2
  echo "check_format: $tool failed (status $status)" >&2
  exit 2
fi
echo "check_format: ${#files[@]} files formatted"
