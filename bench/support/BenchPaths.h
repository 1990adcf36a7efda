#pragma once
// The source tree's content folder. Only BenchPaths.cpp is compiled with the path, so the benchmarks
// compile to the same command in every checkout (and share the compiler cache).

namespace Bench {
const char* ContentDirPath();
}  // namespace Bench

#define AQ_CONTENT_DIR (::Bench::ContentDirPath())
