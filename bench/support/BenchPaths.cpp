/*
 * Hands the AQ_BUILD_CONTENT_DIR path of the build to callers at run time.
 */
#include "BenchPaths.h"

namespace Bench {
const char* ContentDirPath() {
    return AQ_BUILD_CONTENT_DIR;
}
}  // namespace Bench
