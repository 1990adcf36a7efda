#!/usr/bin/env bash
# Seeded headless matches over every level, several at once, each checked for a crash, a hang, a
# sanitizer report and an error-level log line; prints a summary of the ends, ranks, match lengths and
# the peak number of enemies alive at once, with each level's peaks and lengths.
#   tools/soak.sh BUILD_DIR [SEEDS] [JOBS] [TIME_SCALE] [PLAYER]
# PLAYER is idle (default: the player's hero stands still) or walk: a seeded finger works the joystick,
# strolls of random directions and lengths with short rests, in the lower middle of the screen (clear of
# the leave button and the panels).
# BUILD_DIR is a configured build (build/debug for the sanitizers, leaks included: a headless run draws
# nothing, so the software GL driver's allocations kept until exit do not show); the logs of failed runs
# stay in $SOAK_KEEP (default: a temporary folder, printed). Warning lines do not fail a run; the summary
# counts them by text (numbers blanked).
set -uo pipefail
build=${1:?build folder}
seeds=${2:-100}
jobs=${3:-4}
scale=${4:-5}
player=${5:-idle}
case "$player" in idle | walk) ;; *) echo "soak: PLAYER is idle or walk, not '$player'" >&2; exit 2 ;; esac
levels=10
game="$build/app/arena-quest"
[ -x "$game" ] || { echo "soak: no game at $game" >&2; exit 2; }
keep=${SOAK_KEEP:-}
if [ -z "$keep" ]; then keep=$(mktemp -d /tmp/soak.XXXXXX); trap '[ "$bad" = 0 ] && rm -rf "$keep"' EXIT; fi
bad=1
mkdir -p "$keep/warnings"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}:abort_on_error=0"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
# 120 s of play and the start sequence at the time scale, with room for a slow, loaded machine.
frames=$(( (150 * 60) / scale + 600 ))

walk() {  # seed file -> an input script of joystick strolls over the whole run
    awk -v seed="$1" -v frames="$frames" 'BEGIN {
        srand(seed); f = 2; printf "{\"units\": \"viewport\", \"events\": ["
        while (f < frames - 40) {
            x = 0.35 + 0.3 * rand(); y = 0.25 + 0.2 * rand(); a = 6.2832 * rand(); r = 0.04 + 0.08 * rand()
            hold = 5 + int(40 * rand())
            printf "%s{\"frame\": %d, \"down\": [%.3f, %.3f]}", (f > 2 ? ", " : ""), f, x, y
            for (i = 1; i <= 4; i++)
                printf ", {\"frame\": %d, \"move\": [%.3f, %.3f]}", f + i, x + i / 4 * r * cos(a), y + i / 4 * r * sin(a)
            printf ", {\"frame\": %d, \"up\": [%.3f, %.3f]}", f + 6 + hold, x + r * cos(a), y + r * sin(a)
            f += 8 + hold + int(10 * rand())
        }
        print "]}"
    }' >"$2"
}

one() {  # seed -> one line: seed node verdict end rank seconds peak
    local seed=$1 node=$(( $1 % levels + 1 )) dir input=()
    dir=$(mktemp -d /tmp/soak-run.XXXXXX)
    sqlite3 "$dir/preferences.db" \
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);
         INSERT INTO prefs VALUES ('Node', 1, $node), ('TutorialCleared', 1, 1);"
    if [ "$player" = walk ]; then walk "$seed" "$dir/walk.json"; input=(--input "$dir/walk.json"); fi
    timeout -k 5 600 nice "$game" --headless --scene 2 --log-level info --seed "$seed" --frames "$frames" \
        --time-scale "$scale" --save-dir "$dir" "${input[@]}" >"$dir/out.log" 2>&1
    local rc=$? verdict=ok
    local line
    line=$(grep -o 'match over, [^:]*: rank -\?[0-9]*.*after [0-9.]* s, peak [0-9]* enemies' "$dir/out.log" |
        tail -1)
    if [ "$rc" = 124 ] || [ "$rc" = 137 ]; then verdict=hang
    elif grep -q 'AddressSanitizer\|runtime error:\|LeakSanitizer' "$dir/out.log"; then verdict=sanitizer
    elif [ "$rc" != 0 ]; then verdict="crash($rc)"
    elif grep -q '\[error\]' "$dir/out.log"; then verdict=error-log
    elif [ -z "$line" ]; then verdict=no-end
    elif [ "$(grep -c 'match over' "$dir/out.log")" != 1 ]; then verdict=two-ends
    fi
    local how rank secs peak
    how=$(sed -n 's/match over, \([^:]*\):.*/\1/p' <<<"$line" | tr ' ' '_')
    rank=$(sed -n 's/.*rank \(-\?[0-9]*\),.*/\1/p' <<<"$line")
    secs=$(sed -n 's/.*after \([0-9.]*\) s,.*/\1/p' <<<"$line")
    peak=$(sed -n 's/.*peak \([0-9]*\) enemies/\1/p' <<<"$line")
    if [ "$verdict" != ok ]; then cp "$dir/out.log" "$keep/seed$seed-node$node.log"; fi
    grep -o '\[warning\].*' "$dir/out.log" | sed 's/[0-9][0-9.]*/N/g' >"$keep/warnings/$seed.txt"
    [ -s "$keep/warnings/$seed.txt" ] || rm -f "$keep/warnings/$seed.txt"
    rm -rf "$dir"
    echo "$seed $node $verdict ${how:--} ${rank:--} ${secs:--} ${peak:--}"
}
export -f walk one
export game frames scale levels keep player

seq 1 "$seeds" | xargs -P "$jobs" -I{} bash -c 'one {}' >"$keep/results.txt"
sort -n "$keep/results.txt" -o "$keep/results.txt"
awk -v keep="$keep" '
    function range(n, lo, sum, hi) { return sprintf("min %g, mean %.1f, max %g", lo, sum / n, hi) }
    { runs++; verdict[$3]++ }
    $3 != "ok" { bad++; next }
    {
        ok++; ends[$4]++; ranks[$5]++; s = $6 + 0; p = $7 + 0; l = $2
        if (ok == 1 || s < smin) smin = s; if (s > smax) smax = s; stotal += s
        if (ok == 1 || p < pmin) pmin = p; if (p > pmax) pmax = p; ptotal += p
        if (!(l in n)) { lsmin[l] = s; lpmin[l] = p }
        n[l]++; lstotal[l] += s; lptotal[l] += p
        if (s < lsmin[l]) lsmin[l] = s; if (s > lsmax[l]) lsmax[l] = s
        if (p < lpmin[l]) lpmin[l] = p; if (p > lpmax[l]) lpmax[l] = p
    }
    END {
        printf "runs %d, clean %d, failed %d (logs in %s)\n", runs, ok, bad + 0, keep
        for (v in verdict) if (v != "ok") printf "  %s: %d\n", v, verdict[v]
        for (e in ends) printf "end %s: %d\n", e, ends[e]
        for (r in ranks) printf "rank %s: %d\n", r, ranks[r]
        if (ok) {
            printf "match length (s): %s\n", range(ok, smin, stotal, smax)
            printf "peak enemies alive: %s\n", range(ok, pmin, ptotal, pmax)
            for (l = 1; l <= 99; l++) if (l in n)
                printf "level %d, %d runs: peak enemies %s; length (s) %s\n", l, n[l],
                       range(n[l], lpmin[l], lptotal[l], lpmax[l]), range(n[l], lsmin[l], lstotal[l], lsmax[l])
        }
        exit bad > 0
    }' "$keep/results.txt"
bad=$?
if ls "$keep/warnings/"*.txt >/dev/null 2>&1; then
    echo "warnings (runs with any: $(ls "$keep/warnings/"*.txt | wc -l)):"
    cat "$keep/warnings/"*.txt | sort | uniq -c | sort -rn | head -20
fi
exit $bad
