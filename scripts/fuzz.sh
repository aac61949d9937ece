#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer on)
# and runs them briefly, side by side, each from its seed inputs in fuzz/corpus/<name>/.
#   DAIFUGO_FUZZ_SECONDS  seconds per target (default 10; give more for a longer search)
# Exits non-zero when a target crashes or a sanitizer reports; the failing input is kept in
# build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=${DAIFUGO_JOBS:-$(nproc 2>/dev/null || echo 4)}
seconds=${DAIFUGO_FUZZ_SECONDS:-10}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDAIFUGO_FUZZ=ON -DDAIFUGO_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz --target fuzzers -j"$jobs"

mkdir -p build-fuzz/findings build-fuzz/work-corpus

# Runs one target over its seeds; its output goes to build-fuzz/findings/<name>.log.
run_target() {
  local target=$1 name=${1##*/fuzz_}
  local work=build-fuzz/work-corpus/$name
  mkdir -p "$work"
  local seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
    -artifact_prefix="build-fuzz/findings/$name-" "$work" "${seeds[@]}" \
    >"build-fuzz/findings/$name.log" 2>&1
}

# The targets run side by side, at most one per job slot.
status=0
shopt -s nullglob
declare -A running=()
finish_one() {
  local pid
  wait -n -p pid || true
  unset "running[$pid]"
}
names=()
for target in build-fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=${target##*/fuzz_}
  names+=("$name")
  echo "fuzz: $name for ${seconds}s"
  ( if run_target "$target"; then rm -f "build-fuzz/findings/$name.failed"
    else touch "build-fuzz/findings/$name.failed"; fi ) &
  running[$!]=$name
  while [ ${#running[@]} -ge "$jobs" ]; do finish_one; done
done
while [ ${#running[@]} -gt 0 ]; do finish_one; done
for name in "${names[@]}"; do
  if [ -e "build-fuzz/findings/$name.failed" ]; then
    echo "fuzz: $name FAILED (build-fuzz/findings/$name.log)"
    tail -40 "build-fuzz/findings/$name.log"
    status=1
  fi
done
exit $status
