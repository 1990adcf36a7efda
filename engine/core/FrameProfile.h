#pragma once
#include <array>
#include <cstddef>

#include "engine/core/FrameOrder.h"

namespace Engine {

/// Where the frames' time went, for benchmarks: seconds spent in the runtime's calls into components
/// (by kind) and in each subsystem's hooks (by its place in the frame order), added up over every frame
/// stepped while a runtime holds it (`Runtime::SetProfile`). Costs nothing while no profile is set.
struct FrameProfile {
    enum class Part { MainThreadQueue, FixedUpdate, Start, Update, Routines, LateUpdate, EndOfFrame, Count };
    std::array<double, size_t(Part::Count)> parts{};
    std::array<double, FrameOrderCount> subsystems{};

    double& operator[](Part part) { return parts[size_t(part)]; }
    double& operator[](FrameOrder order) { return subsystems[size_t(order)]; }
    void Reset() {
        parts.fill(0);
        subsystems.fill(0);
    }
};

}  // namespace Engine
