#!/usr/bin/env bash
# Builds the game and starts it. Arguments are passed to the game (see daifugo --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j"$jobs" --target daifugo
exec ./build/app/daifugo "$@"
