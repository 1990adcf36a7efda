/*
 * Returns the content, fixtures and build folders set as macros at compile time.
 */
#include "support/Paths.h"

namespace AqTest {
const char* ContentDirPath() {
    return AQ_BUILD_CONTENT_DIR;
}
const char* FixturesDirPath() {
    return AQ_BUILD_FIXTURES_DIR;
}
const char* BinaryDirPath() {
    return AQ_BUILD_BINARY_DIR;
}
}  // namespace AqTest
