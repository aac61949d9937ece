#!/usr/bin/env bash
# Builds the game and the local server and starts both: the server in the background on a
# free port of 127.0.0.1 (its data in the game's data directory, its log in server.log there),
# the game (and its analytics hits, unless DAIFUGO_ANALYTICS_URL is set) pointed at it; the
# server stops with the game. Arguments are passed to the game
# (see README). DAIFUGO_NO_SERVER=1 starts the game alone (it then plays offline, unless
# DAIFUGO_SERVER or servers.txt names a server).
# A data directory in use (by a game, or by another play.sh starting one) is refused before
# anything in it is opened. DAIFUGO_PROGRAMS=DIR runs the programs built in DIR (nothing is
# built then).
set -euo pipefail
cd "$(dirname "$0")/.."
data="${DAIFUGO_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/daifugo}"
if [ "${DAIFUGO_NO_SERVER:-0}" != "1" ]; then
  mkdir -p "$data"
  # This script holds the directory itself until it ends (so does what it starts); the game
  # holds daifugo.lock there (tried here without waiting, and let go).
  exec 9<"$data"
  if ! flock -n 9 || ! flock -n "$data/daifugo.lock" true; then
    echo "play.sh: the game is already running with the data directory $data" >&2
    exit 3
  fi
fi
programs="${DAIFUGO_PROGRAMS:-build/app}"
if [ -z "${DAIFUGO_PROGRAMS:-}" ]; then
  bash scripts/setup.sh
  jobs=$(nproc 2>/dev/null || echo 4)
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
  cmake --build build -j"$jobs" --target daifugo daifugo-server
fi

if [ "${DAIFUGO_NO_SERVER:-0}" = "1" ]; then
  exec "$programs/daifugo" "$@"
fi

log="$data/server.log"
"$programs/daifugo-server" --db "$data/server.db" > "$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT INT TERM
origin=""
for _ in $(seq 1 100); do
  origin=$(sed -n 's/^daifugo-server listening on //p' "$log" | head -n 1)
  [ -n "$origin" ] && break
  if ! kill -0 "$server" 2>/dev/null; then break; fi
  sleep 0.05
done
if [ -z "$origin" ]; then
  echo "play.sh: the local server did not start (see $log); playing offline" >&2
  "$programs/daifugo" "$@"
  exit $?
fi
echo "play.sh: local server at $origin (log: $log)"
DAIFUGO_SERVER="$origin" DAIFUGO_ANALYTICS_URL="${DAIFUGO_ANALYTICS_URL:-$origin/collect}" \
  "$programs/daifugo" "$@"
