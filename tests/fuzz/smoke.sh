#!/usr/bin/env bash
# A short run of one fuzz target from its corpus (a smoke run by hand): a crash, a sanitizer
# report, a leak or a hang fails it, and the input is printed (base64).
#   smoke.sh FUZZ_BINARY CORPUS_DIR [SECONDS]
set -euo pipefail
bin=$1 corpus=$2 seconds=${3:-3}
if [ ! -x "$bin" ]; then
  echo "missing $bin: build the fuzz preset first (cmake --preset fuzz && cmake --build --preset fuzz)" >&2
  exit 1
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/new"
# New finds go to the scratch folder; the kept corpus is only read.
cd "$tmp"
"$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$tmp/" "$tmp/new" "$corpus" 2>"$tmp/log" || {
  tail -n 60 "$tmp/log" >&2
  for f in "$tmp"/crash-* "$tmp"/leak-* "$tmp"/timeout-* "$tmp"/oom-*; do
    [ -e "$f" ] && { echo "input $(basename "$f") (base64):" >&2; base64 -w0 "$f" >&2; echo >&2; }
  done
  exit 1
}
grep -E '^stat::number_of_executed_units|^Done' "$tmp/log" || true
