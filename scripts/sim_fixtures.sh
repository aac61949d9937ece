#!/usr/bin/env bash
# Writes the simulator's event-log fixtures (tests/sim/fixtures/<name>.log) anew from the cases
# in tests/sim/fixtures/cases.txt. Run it when the rules or the seats' plays change on purpose,
# and look at the diff before committing it.
#   scripts/sim_fixtures.sh [path/to/daifugo-sim]   (default: build/app/daifugo-sim)
set -euo pipefail
cd "$(dirname "$0")/.."
sim=$(realpath "${1:-build/app/daifugo-sim}")
[ -x "$sim" ] || { echo "sim_fixtures: no simulator at $sim (build it first)" >&2; exit 2; }
cd tests/sim/fixtures
while read -r name args; do
  case "$name" in ''|'#'*) continue ;; esac
  # shellcheck disable=SC2086  # the arguments are words on purpose
  "$sim" $args --log "$name.log" >/dev/null
  echo "sim_fixtures: $name.log"
done < cases.txt
