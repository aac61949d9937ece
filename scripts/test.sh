#!/usr/bin/env bash
# Checks the layers and the format, builds everything with warnings as errors and runs every
# test: first a normal build, then the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=${DAIFUGO_JOBS:-$(nproc 2>/dev/null || echo 4)}

bash scripts/check_layers.sh
bash scripts/check_format.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAIFUGO_WERROR=ON -DDAIFUGO_BENCHMARKS=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

if [ "${DAIFUGO_SKIP_SANITIZERS:-0}" != "1" ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DDAIFUGO_WERROR=ON -DDAIFUGO_SANITIZE=ON \
    -DDAIFUGO_BENCHMARKS=OFF
  cmake --build build-asan -j"$jobs"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs"
fi

if [ "${DAIFUGO_SKIP_FUZZ:-0}" != "1" ]; then
  bash scripts/fuzz.sh
fi
