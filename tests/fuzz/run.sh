#!/usr/bin/env bash
# A long run of one fuzz target, then its new finds merged into the kept corpus:
#   tests/fuzz/run.sh TARGET [SECONDS [LIBFUZZER_FLAG...]]   (TARGET: data_asset, scene, ...; SECONDS: 600)
# Needs the fuzz build (cmake --preset fuzz && nice cmake --build --preset fuzz). A crash, leak, hang or
# sanitizer report stops the run; the input is kept in build/fuzz/runs/TARGET/ and the run fails.
# The merge keeps only finds that reach code the kept corpus does not (a set cover of edges, hit counts
# left out), which keeps each corpus to tens of KB.
set -euo pipefail
target=$1 seconds=${2:-600}
shift $(($# < 2 ? $# : 2))
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=$root/build/fuzz/tests/fuzz/fuzz_$target
corpus=$root/tests/fuzz/corpus/$target
work=$root/build/fuzz/runs/$target
if [ ! -x "$bin" ] || [ ! -d "$corpus" ]; then
  echo "missing $bin or $corpus" >&2
  exit 1
fi
rm -rf "$work/new" "$work/merged"
mkdir -p "$work/new"
flags=(-timeout=10 -rss_limit_mb=2048)
if ! (cd "$work" && nice "$bin" -max_total_time="$seconds" "${flags[@]}" -print_final_stats=1 "$@" \
  -artifact_prefix="$work/" "$work/new" "$corpus" >"$work/run.log" 2>&1); then
  tail -n 40 "$work/run.log" >&2
  ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* 2>/dev/null >&2 || true
  exit 1
fi
grep -E '^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|average_exec_per_sec)' "$work/run.log"
cp -r "$corpus" "$work/merged"
(cd "$work" && nice "$bin" -set_cover_merge=1 -use_counters=0 "${flags[@]}" "$work/merged" "$work/new" \
  >"$work/merge.log" 2>&1)
before=$(ls "$corpus" | wc -l)
cp -n "$work/merged"/* "$corpus"/
echo "$target: kept corpus $before -> $(ls "$corpus" | wc -l) files, $(cat "$corpus"/* | wc -c) bytes"
