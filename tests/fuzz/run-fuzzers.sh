#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a set time each, starting from
# the committed seeds. New inputs the fuzzer finds go to a working corpus in
# the build folder (the committed seeds stay as they are); a crash leaves
# its input under <build>/fuzz-crashes/<target>/ and fails the run.
#
#   tests/fuzz/run-fuzzers.sh <fuzz build folder> [seconds per target]
set -uo pipefail

build=${1:?usage: run-fuzzers.sh <fuzz build folder> [seconds per target]}
seconds=${2:-30}
seeds="$(cd "$(dirname "$0")" && pwd)/corpus"
summary="$build/fuzz-summary.txt"

: >"$summary"
failed=()
for binary in "$build"/bin/fuzz_*; do
  target=${binary##*/fuzz_}
  [[ -x "$binary" && -d "$seeds/$target" ]] || continue
  corpus="$build/fuzz-corpus/$target"
  crashes="$build/fuzz-crashes/$target"
  log="$build/fuzz-logs/$target.log"
  mkdir -p "$corpus" "$crashes" "${log%/*}"
  echo "fuzz: $target for ${seconds}s"
  "$binary" "$corpus" "$seeds/$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  printf '%-20s %12s executions  %s\n' "$target" "${runs:-?}" \
    "$([[ $status -eq 0 ]] && echo clean || echo "FAILED (see $log)")" | tee -a "$summary"
  [[ $status -eq 0 ]] || failed+=("$target")
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzz: crashes in ${failed[*]}; inputs under $build/fuzz-crashes/" >&2
  exit 1
fi
