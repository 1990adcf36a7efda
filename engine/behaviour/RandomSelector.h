#pragma once
#include <vector>

#include "engine/behaviour/Composite.h"

namespace Engine {

/// A selector that tries its children in a new random order on every run (Engine::Random, so a seeded
/// game repeats its choices).
class RandomSelector final : public Composite {
    AQ_TASK(RandomSelector, Composite)
public:
    void OnStart() override;
    TaskStatus OnUpdate() override;

private:
    std::vector<int> order_;
    size_t position_ = 0;
};

}  // namespace Engine
