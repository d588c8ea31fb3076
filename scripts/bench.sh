#!/usr/bin/env bash
# Runs every benchmark executable of a build; figures go to bench/README.md by hand.
set -euo pipefail
build_dir=${1:-build}
for b in "$build_dir"/bin/bench_*; do
  [[ -x "$b" ]] || continue
  echo "== $(basename "$b")"
  "$b"
done
