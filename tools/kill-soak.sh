#!/usr/bin/env bash
# Kills the game with SIGKILL at a random moment of a match that ends, pays and saves, then checks the
# store: `PRAGMA integrity_check` is clean, a restart reads it without an error, and the paid amounts
# (gold, node, materials, pieces) are either all from before the match or all from after it.
#   tools/kill-soak.sh BUILD_DIR [RUNS]
set -uo pipefail
build=${1:?build folder}
runs=${2:-50}
game="$build/app/arena-quest"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
work=$(mktemp -d /tmp/kill-soak.XXXXXX)
trap 'rm -rf "$work"' EXIT
state() {  # the paid amounts of a store, one line
    sqlite3 "$1" "SELECT group_concat(key || '=' || value, ' ') FROM (SELECT key, value FROM prefs
        WHERE key IN ('Gold','Node','HelmMaterials','ArmorMaterials','BootsMaterials','CapeMaterials',
                      'LocketMaterials','RingMaterials') ORDER BY key);" 2>/dev/null
    sqlite3 "$1" "SELECT length(value) FROM prefs WHERE key = 'Equipment';" 2>/dev/null
}
# A profile on the first level that a few frames of the game have already filled in.
mkdir -p "$work/start"
sqlite3 "$work/start/preferences.db" "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,
    value); INSERT INTO prefs VALUES ('Node', 1, 1), ('TutorialCleared', 1, 1), ('Gold', 1, 100);"
"$game" --headless --scene 2 --frames 5 --save-dir "$work/start" >/dev/null 2>&1
seedstore() { cp "$work/start/preferences.db" "$1"; }
play() {  # dir seed -> the game in the background, its pid in $pid
    "$game" --headless --scene 2 --seed "$2" --frames 700 --time-scale 5 --dev-keys \
        --input "$work/win.json" --save-dir "$1" >"$1/out.log" 2>&1 &
    pid=$!
}
echo '{"units": "viewport", "events": [{"frame": 420, "key": "W"}]}' >"$work/win.json"
# The two states a run may leave: before its match's end, and after a whole run.
mkdir -p "$work/ref"; seedstore "$work/ref/preferences.db"
before=$(state "$work/ref/preferences.db")
play "$work/ref" 1; wait "$pid"
after=$(state "$work/ref/preferences.db")
[ "$before" != "$after" ] || { echo "kill-soak: the reference run paid nothing" >&2; exit 2; }
ok=0 sawBefore=0 sawAfter=0 bad=0
for i in $(seq 1 "$runs"); do
    dir="$work/run$i"; mkdir -p "$dir"; seedstore "$dir/preferences.db"
    play "$dir" 1
    sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.05 + r / 32767 * 0.95 }')"
    kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    problem=""
    check=$(sqlite3 "$dir/preferences.db" "PRAGMA integrity_check;" 2>&1)
    [ "$check" = ok ] || problem="integrity: $check"
    now=$(state "$dir/preferences.db")
    if [ "$now" = "$before" ]; then sawBefore=$((sawBefore + 1))
    elif [ "$now" = "$after" ]; then sawAfter=$((sawAfter + 1))
    else problem="${problem} mixed state: $now"; fi
    "$game" --headless --scene 2 --frames 30 --save-dir "$dir" >"$dir/restart.log" 2>&1 ||
        problem="${problem} restart failed"
    grep -q '\[error\]' "$dir/restart.log" && problem="${problem} restart logged an error"
    if [ -n "$problem" ]; then bad=$((bad + 1)); echo "run $i: $problem"; else ok=$((ok + 1)); fi
    rm -rf "$dir"
done
echo "kill -9 runs $runs: consistent $ok (before the pay $sawBefore, after it $sawAfter), faults $bad"
[ "$bad" = 0 ]
