#!/usr/bin/env bash
# Seeded headless matches over every level, several at once, each checked for a crash, a hang, a
# sanitizer report and an error-level log line; prints a summary of the ends, ranks and match lengths.
#   tools/soak.sh BUILD_DIR [SEEDS] [JOBS] [TIME_SCALE]
# BUILD_DIR is a configured build (build/debug for the sanitizers); the logs of failed runs stay in
# $SOAK_KEEP (default: a temporary folder, printed).
set -uo pipefail
build=${1:?build folder}
seeds=${2:-100}
jobs=${3:-4}
scale=${4:-5}
levels=10
game="$build/app/arena-quest"
[ -x "$game" ] || { echo "soak: no game at $game" >&2; exit 2; }
keep=${SOAK_KEEP:-}
if [ -z "$keep" ]; then keep=$(mktemp -d /tmp/soak.XXXXXX); trap '[ "$bad" = 0 ] && rm -rf "$keep"' EXIT; fi
bad=1
mkdir -p "$keep"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}:abort_on_error=0"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
# 120 s of play and the start sequence at the time scale, with room for a slow, loaded machine.
frames=$(( (150 * 60) / scale + 600 ))

one() {  # seed -> one line: seed node verdict end rank seconds
    local seed=$1 node=$(( $1 % levels + 1 )) dir
    dir=$(mktemp -d /tmp/soak-run.XXXXXX)
    sqlite3 "$dir/preferences.db" \
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);
         INSERT INTO prefs VALUES ('Node', 1, $node), ('TutorialCleared', 1, 1);"
    timeout -k 5 600 nice "$game" --headless --scene 2 --log-level info --seed "$seed" --frames "$frames" \
        --time-scale "$scale" --save-dir "$dir" >"$dir/out.log" 2>&1
    local rc=$? verdict=ok
    local line
    line=$(grep -o 'match over, [^:]*: rank -\?[0-9]*.*after [0-9.]* s' "$dir/out.log" | tail -1)
    if [ "$rc" = 124 ] || [ "$rc" = 137 ]; then verdict=hang
    elif grep -q 'AddressSanitizer\|runtime error:\|LeakSanitizer' "$dir/out.log"; then verdict=sanitizer
    elif [ "$rc" != 0 ]; then verdict="crash($rc)"
    elif grep -q '\[error\]' "$dir/out.log"; then verdict=error-log
    elif [ -z "$line" ]; then verdict=no-end
    elif [ "$(grep -c 'match over' "$dir/out.log")" != 1 ]; then verdict=two-ends
    fi
    local how rank secs
    how=$(sed -n 's/match over, \([^:]*\):.*/\1/p' <<<"$line" | tr ' ' '_')
    rank=$(sed -n 's/.*rank \(-\?[0-9]*\),.*/\1/p' <<<"$line")
    secs=$(sed -n 's/.*after \([0-9.]*\) s/\1/p' <<<"$line")
    if [ "$verdict" != ok ]; then cp "$dir/out.log" "$keep/seed$seed-node$node.log"; fi
    rm -rf "$dir"
    echo "$seed $node $verdict ${how:--} ${rank:--} ${secs:--}"
}
export -f one
export game frames scale levels keep

seq 1 "$seeds" | xargs -P "$jobs" -I{} bash -c 'one {}' >"$keep/results.txt"
sort -n "$keep/results.txt" -o "$keep/results.txt"
awk -v keep="$keep" '
    { runs++; verdict[$3]++; if ($3 == "ok") { ends[$4]++; ranks[$5]++; s = $6 + 0; total += s;
          if (min == "" || s < min) min = s; if (s > max) max = s; ok++ } else bad++ }
    END {
        printf "runs %d, clean %d, failed %d (logs in %s)\n", runs, ok, bad + 0, keep
        for (v in verdict) if (v != "ok") printf "  %s: %d\n", v, verdict[v]
        for (e in ends) printf "end %s: %d\n", e, ends[e]
        for (r in ranks) printf "rank %s: %d\n", r, ranks[r]
        if (ok) printf "match length: min %.1f s, mean %.1f s, max %.1f s\n", min, total / ok, max
        exit bad > 0
    }' "$keep/results.txt"
bad=$?
exit $bad
