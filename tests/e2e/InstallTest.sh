#!/usr/bin/env bash
# Installs the build to a temporary prefix, moves the installed tree, and runs the game from its bin/
# in an unrelated folder: it must take its libraries and content from the tree it was installed to,
# neither from the build tree nor from the source tree, and --content must still come first.
#   InstallTest.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/ScriptTest.sh"
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)

cmake --install "$build" --prefix "$tmp/installed" >"$tmp/out.txt" 2>&1 || fail "cmake --install failed"
mv "$tmp/installed" "$tmp/moved"
prefix="$tmp/moved"
game="$prefix/bin/arena-quest"
[ -x "$game" ] || fail "no $game"
[ -f "$prefix/share/arena-quest/content/settings/build.json" ] || fail "no content under $prefix/share"
if readelf -d "$game" "$prefix"/lib*/arena-quest/*.so | grep -E 'R(UN)?PATH' | grep -Fq -e "$build" -e "$src"; then
  fail "an installed file looks for its libraries in the build or source tree"
fi

mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
unset AQ_CONTENT_DIR
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
run() { "$game" --headless --save-dir "$tmp/save" --log-level info "$@" >"$tmp/out.txt" 2>&1; }

for scene in 0 3; do
  run --scene "$scene" --frames 60 || fail "the installed game failed in scene $scene"
  grep -Fq "Content from '$prefix/share/arena-quest/content'" "$tmp/out.txt" ||
    fail "the installed game did not take the installed content"
done
mkdir "$tmp/other-content"
if run --frames 1 --content "$tmp/other-content"; then fail "an empty --content folder started the game"; fi
grep -Fq "the content folder '$tmp/other-content' has no settings/build.json" "$tmp/out.txt" ||
  fail "--content did not come first"
echo "installed, moved and ran from $prefix/bin"
