#!/usr/bin/env bash
# A plain configure, as a user or packager runs it (no preset, -O3 Release), keeps warnings as
# warnings; and the file that GCC 12 once warned about at -O3 (-Wrestrict in SceneIO.cpp) compiles
# clean with warnings as errors.
#   PlainBuildTest.sh SOURCE_DIR
source "$(dirname "$0")/ScriptTest.sh"
src=$(cd "$1" && pwd)
configure() { cmake -S "$src" -B "$tmp/b" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >"$tmp/out.txt" 2>&1; }

configure || fail "a plain configure failed"
grep -q -- '-O3' "$tmp/b/compile_commands.json" || fail "a plain Release build is not at -O3"
if grep -q -- '-Werror' "$tmp/b/compile_commands.json"; then fail "a plain build makes warnings errors"; fi
configure -DAQ_WARNINGS_AS_ERRORS=ON || fail "configure with AQ_WARNINGS_AS_ERRORS failed"
cmake --build "$tmp/b" --target engine/CMakeFiles/aq_serialize.dir/serialize/SceneIO.cpp.o >"$tmp/out.txt" 2>&1 ||
  fail "engine/serialize/SceneIO.cpp does not compile clean at -O3"
echo "plain configure keeps warnings as warnings; SceneIO.cpp is clean at -O3"
