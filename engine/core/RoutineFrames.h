#pragma once
#include <cstddef>

namespace Engine {

/// Where routines' coroutine frames live: freed frames are kept by size (64-byte steps up to 4 KiB) and
/// handed out again, so the routines that components start every frame (a floating text's life, a hit
/// flash) allocate nothing once each size has been seen. Main thread only, like the routines.
class RoutineFrames {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
};

}  // namespace Engine
