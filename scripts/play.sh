#!/usr/bin/env bash
# Starts the game when it has been built; until then, the engine's UCCI loop.
set -euo pipefail
build_dir=${1:-build}
if [[ -x "$build_dir/bin/xiangqi" ]]; then
  exec "$build_dir/bin/xiangqi"
fi
exec "$build_dir/bin/xiangqi-engine" ucci
