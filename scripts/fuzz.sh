#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for the given number of seconds,
# starting from its seed corpus under fuzz/corpus/<target>/, up to JOBS
# targets at a time (each on one core).
#   bash scripts/fuzz.sh BUILD_DIR SECONDS [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
seconds=${2:-20}
jobs=${3:-1}
shopt -s nullglob

# One target: its output goes to a log that is shown only when it fails.
run_target() {
  local fuzzer=$1 name work
  name=$(basename "$fuzzer")
  work=$(mktemp -d)
  [[ -d fuzz/corpus/$name ]] && cp -r "fuzz/corpus/$name"/. "$work"/ 2>/dev/null || true
  echo "fuzz: $name for ${seconds}s"
  if ! "$fuzzer" -max_total_time="$seconds" -print_final_stats=0 "$work" >"$work.log" 2>&1; then
    tail -50 "$work.log"
    echo "fuzz: $name FAILED"
    rm -rf "$work" "$work.log"
    return 1
  fi
  rm -rf "$work" "$work.log"
}

failed=0
running=0
for fuzzer in "$build"/bin/*_fuzz; do
  if ((running >= jobs)); then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_target "$fuzzer" &
  running=$((running + 1))
done
while ((running > 0)); do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
