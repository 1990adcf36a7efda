#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of runs that write progress, then checks the store.
#   tools/kill-soak.sh BUILD_DIR [RUNS] [JOBS] [GRID]
# Three scripted runs of the real binary on a seeded profile, taken in turn:
#   upgrade  the EQUIPMENT tab, a piece's detail, its Upgrade (gold, a material, the level, the count)
#   talent   the PATH tab, the talents' Upgrade (gold and count), the roulette, its talent, the result
#   match    the BATTLE button (energy), the next level won with the win key (attempt, node, gold,
#            pieces, materials), the rewards panel's Menu
# Every other kill is not at a random moment but at a random write to the store's files, just before
# it (tests/support/KillAtWrite.cpp, preloaded), so that every boundary between two writes is met.
# After each kill: `PRAGMA integrity_check` is "ok"; the saved progress (every key but the energy and
# its check time, which follow the wall clock, with the pieces' new marks left out, which leaving a
# screen clears) is one of the states the run passes through; a restart runs without an error line
# and keeps it. The states a run passes through are read from whole runs stopped after every GRID
# frames (default 10); a killed state that none of them holds sends for the state after every frame
# before it counts as a fault. A fault is therefore a state that no frame ever ends on: a change saved
# in part. Faulty runs keep their folder in $KILL_SOAK_KEEP (default: a temporary folder, printed).
set -uo pipefail
build=${1:?build folder}
runs=${2:-30}
jobs=${3:-4}
grid=${4:-10}
game="$build/app/arena-quest"
[ -x "$game" ] || { echo "kill-soak: no game at $game" >&2; exit 2; }
# (a sanitizer build would refuse to start with the write counter loaded ahead of its runtime)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}:verify_asan_link_order=0"
work=$(mktemp -d /tmp/kill-soak.XXXXXX)
keep=${KILL_SOAK_KEEP:-$(mktemp -d /tmp/kill-soak-faults.XXXXXX)}
trap '[ -n "${KILL_SOAK_KEEP_WORK:-}" ] || rm -rf "$work"; rmdir "$keep" 2>/dev/null' EXIT
mkdir -p "$keep"

# One scenario a line: name, scene, frames, options (with _ for a space), the input events.
scenarios='upgrade 1 200 --seed_3 [{"frame": 30, "tap": [0.255, 0.0625]}, {"frame": 80, "tap": [0.589, 0.302]}, {"frame": 140, "tap": [0.7, 0.248]}]
talent 1 220 --seed_3 [{"frame": 30, "tap": [0.745, 0.0625]}, {"frame": 90, "tap": [0.5, 0.198]}, {"frame": 200, "tap": [0.5, 0.5]}]
match 1 520 --seed_3_--time-scale_5_--dev-keys [{"frame": 40, "tap": [0.5, 0.28]}, {"frame": 340, "key": "W"}, {"frame": 460, "tap": [0.71, 0.1]}]'
count=$(wc -l <<<"$scenarios")
field() { sed -n "$(($1 + 1))p" <<<"$scenarios" | cut -d' ' -f"$2"; }
for s in $(seq 0 $((count - 1))); do
    echo "{\"units\": \"viewport\", \"events\": $(field "$s" 5-)}" >"$work/$(field "$s" 1).json"
done

state() {  # store -> the saved progress, one line
    sqlite3 "$1" "SELECT group_concat(key || '=' || replace(value, '\"IsNew\":true', '\"IsNew\":false'), ' ')
        FROM (SELECT key, value FROM prefs WHERE key NOT IN ('Energy', 'EnergyLastCheck') ORDER BY key);" 2>&1
}
play() {  # dir scenario [frames] -> the scenario's run on the store in dir, in the background ($pid)
    local frames=${3:-$(field "$2" 3)}
    # shellcheck disable=SC2046
    "$game" --headless --log-level info --scene "$(field "$2" 2)" --frames "$frames" $(field "$2" 4 | tr _ ' ') \
        --input "$work/$(field "$2" 1).json" --save-dir "$1" >"$1/out.log" 2>&1 &
    pid=$!
}
seeded() { mkdir -p "$1"; cp "$work/seed/preferences.db" "$1/"; }
shim="$build/tests/libaq_kill_at_write.so"
[ -f "$shim" ] || { echo "kill-soak: no $shim; every kill is at a random moment" >&2; shim=""; }
export -f field state play seeded
export game work scenarios keep shim

# A profile past the tutorial with gold, materials and two pieces, that a few frames of the menu have
# filled in (energy, sound switches, name).
mkdir -p "$work/seed"
marker='{"Id":-1,"Level":-1,"IsNew":false}'
equipment="{\"_equippedPieceInstances\":[$marker,$marker,$marker,$marker,$marker,$marker],"
equipment+="\"_inventoryPieceInstances\":[{\"Id\":22,\"Level\":0,\"IsNew\":false},{\"Id\":31,\"Level\":2,\"IsNew\":false}]}"
sqlite3 "$work/seed/preferences.db" "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,
    value); INSERT INTO prefs VALUES ('Node', 1, 1), ('TutorialCleared', 1, 1), ('Gold', 1, 5000),
    ('Equipment', 3, '$equipment');
    INSERT INTO prefs SELECT kind || 'Materials', 1, 20 FROM (SELECT 'Helm' AS kind UNION SELECT 'Armor'
        UNION SELECT 'Boots' UNION SELECT 'Cape' UNION SELECT 'Locket' UNION SELECT 'Ring');"
"$game" --headless --scene 1 --frames 5 --save-dir "$work/seed" >/dev/null 2>&1

states() {  # scenario step -> its states after every step frames and at its end, one a line, sorted
    { state "$work/seed/preferences.db"
      { seq "$2" "$2" "$(field "$1" 3)"; field "$1" 3; } | sort -un |
        xargs -P "$jobs" -I{} bash -c 'd="$work/prefix-$0-{}"; seeded "$d"; play "$d" "$0" {}; wait "$pid"
            state "$d/preferences.db"; rm -rf "$d"' "$1"; } | sort -u
}

start=$(date +%s)
for s in $(seq 0 $((count - 1))); do
    name=$(field "$s" 1)
    states "$s" "$grid" >"$work/$name.states"
    [ "$(wc -l <"$work/$name.states")" -gt 1 ] || { echo "kill-soak: $name saved nothing" >&2; exit 2; }
    # Whole runs, as many at once as the kills will run, time the kill moments and count the writes.
    t0=$(date +%s%N)
    for j in $(seq 1 "$jobs"); do
        d="$work/time-$name-$j"; seeded "$d"
        AQ_KILL_PATH=preferences.db AQ_KILL_COUNT="$d/writes" LD_PRELOAD=$shim play "$d" "$s"
    done
    wait
    writes=$(cat "$work/time-$name-1/writes" 2>/dev/null || echo 0)
    [ -z "$shim" ] || [ "$writes" -gt 0 ] ||
        { echo "kill-soak: $name: the write counter counted nothing (did the game load it?)" >&2; exit 2; }
    echo "$name $(( ($(date +%s%N) - t0) / 1000000 )) $writes" >>"$work/times"
    rm -rf "$work"/time-*
    echo "$name: $(wc -l <"$work/$name.states") states at every $grid frames; a run takes" \
        "$(tail -1 "$work/times" | cut -d' ' -f2) ms and writes to the store $writes times"
done

one() {  # run -> "run scenario ok|fault what"
    local i=$1 s=$(( $1 % $(wc -l <<<"$scenarios") )) name dir ms writes how problem="" now after check
    name=$(field "$s" 1)
    read -r ms writes < <(awk -v n="$name" '$1 == n { print $2, $3 }' "$work/times")
    dir="$work/run$i"; seeded "$dir"
    if [ -n "$shim" ] && [ "$writes" -gt 0 ] && [ $(( i / $(wc -l <<<"$scenarios") % 2 )) = 1 ]; then
        how="write$(( RANDOM % writes + 1 ))"
        AQ_KILL_PATH=preferences.db AQ_KILL_AT=${how#write} LD_PRELOAD=$shim play "$dir" "$s"
        wait "$pid" 2>/dev/null
    else
        play "$dir" "$s"
        how=$(awk -v r="$RANDOM" -v ms="$ms" 'BEGIN { printf "%.3f", r / 32767 * ms * 1.1 / 1000 }')
        sleep "$how"; how="${how}s"
        kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    fi
    # The checks read a copy: sqlite3 folds the killed run's log into the file when it closes, and the
    # restart must find the files as the kill left them.
    mkdir -p "$dir/copy"; cp "$dir"/preferences.db* "$dir/copy/"
    check=$(sqlite3 "$dir/copy/preferences.db" "PRAGMA integrity_check;" 2>&1)
    [ "$check" = ok ] || problem="integrity: $check;"
    now=$(state "$dir/copy/preferences.db")
    echo "$now" >"$dir/state"
    grep -qxF -- "$now" "$work/$name.states" || problem="$problem unknown state;"
    "$game" --headless --scene 1 --frames 30 --save-dir "$dir" >"$dir/restart.log" 2>&1 || problem="$problem restart failed;"
    grep -q '\[error\]' "$dir/restart.log" && problem="$problem restart logged an error;"
    after=$(state "$dir/preferences.db")
    [ "$after" = "$now" ] || problem="$problem the restart changed the progress;"
    if [ -n "$problem" ]; then
        mkdir -p "$keep/run$i-$name"; cp -r "$dir"/* "$keep/run$i-$name/"
        echo "$i $name fault $how $problem"
    else
        echo "$i $name ok $(grep -nxF -- "$now" "$work/$name.states" | cut -d: -f1) $how"
    fi
    rm -rf "$dir"
}
export -f one
seq 1 "$runs" | xargs -P "$jobs" -I{} bash -c 'one {}' >"$work/results.txt"

# A state outside the grid may still be one a frame ends on: read every frame's state of that scenario.
for name in $(awk '$3 == "fault" && /unknown state/ { print $2 }' "$work/results.txt" | sort -u); do
    for s in $(seq 0 $((count - 1))); do [ "$(field "$s" 1)" = "$name" ] && break; done
    echo "$name: a state outside the grid; reading the state after every frame"
    states "$s" 1 >"$work/$name.states"
    faulty=$(awk -v n="$name" '$2 == n && $3 == "fault" { print $1 }' "$work/results.txt")
    for i in $faulty; do
        grep -qxF -- "$(cat "$keep/run$i-$name/state")" "$work/$name.states" || continue
        line=$(grep "^$i $name fault" "$work/results.txt"); rest=${line#"$i $name fault "}
        how=${rest%% *}; rest=${rest#"$how"}; rest=${rest/ unknown state;/}
        if [ -z "${rest// /}" ]; then
            sed -i "s/^$i $name fault .*/$i $name ok frame $how/" "$work/results.txt"; rm -rf "$keep/run$i-$name"
        else
            sed -i "s|^$i $name fault .*|$i $name fault $how$rest|" "$work/results.txt"
        fi
    done
done

sort -n "$work/results.txt" | awk '$3 == "fault"'
awk -v keep="$keep" -v secs="$(( $(date +%s) - start ))" '
    { runs++; if ($3 == "ok") { ok[$2]++; if (!seen[$2 " " $4]++) states[$2]++ } else bad[$2]++
      how = $3 == "ok" ? $5 : $4; if (how ~ /^write/) atWrite++ }
    END {
        printf "kill -9 runs %d in %d s (%d at a write to the store, %d at a moment):", runs, secs,
            atWrite, runs - atWrite
        for (n in ok) printf " %s %d consistent (%d of its states met);", n, ok[n], states[n]
        f = 0; for (n in bad) { printf " %s %d faults;", n, bad[n]; f += bad[n] }
        printf " faults %d%s\n", f, f ? " (kept in " keep ")" : ""
        exit f > 0
    }' "$work/results.txt"
