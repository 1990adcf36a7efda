#include "engine/core/RoutineFrames.h"

#include <new>
#include <vector>

namespace Engine {

namespace {

constexpr std::size_t Step = 64;
constexpr std::size_t Classes = 64;  // frames up to 4 KiB are kept

std::vector<void*>& FreeFrames(std::size_t sizeClass) {
    // Never destroyed: frames of routines that end during static destruction still come back here.
    static auto* lists = new std::vector<void*>[Classes];
    return lists[sizeClass];
}

}  // namespace

void* RoutineFrames::Allocate(std::size_t size) {
    const std::size_t sizeClass = (size + Step - 1) / Step;
    if (sizeClass >= Classes) return ::operator new(size);
    std::vector<void*>& frames = FreeFrames(sizeClass);
    if (frames.empty()) return ::operator new(sizeClass* Step);
    void* frame = frames.back();
    frames.pop_back();
    return frame;
}

void RoutineFrames::Free(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = (size + Step - 1) / Step;
    if (sizeClass >= Classes) {
        ::operator delete(frame);
        return;
    }
    try {
        FreeFrames(sizeClass).push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}

}  // namespace Engine
