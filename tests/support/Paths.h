#pragma once
// Folders of this build. Only Paths.cpp is compiled with them, so every other test source compiles to
// the same command in every checkout and build folder (and shares the compiler cache).

namespace AqTest {
const char* ContentDirPath();   ///< the source tree's content/
const char* FixturesDirPath();  ///< tests/fixtures
const char* BinaryDirPath();    ///< the build folder (the game is app/arena-quest below it)
}  // namespace AqTest

#define AQ_CONTENT_DIR (::AqTest::ContentDirPath())
#define AQ_FIXTURES_DIR (::AqTest::FixturesDirPath())
#define AQ_BINARY_DIR (::AqTest::BinaryDirPath())
