#include "engine/effects/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/effects/EffectsSystem.h"
#include "engine/serialize/TypeRegistry.h"

namespace Engine {

AQ_REGISTER_COMPONENT(TrailRenderer)

TrailRenderer::~TrailRenderer() {
    if (auto* fx = EffectsSystem::Find()) fx->Remove(this);
}
void TrailRenderer::OnEnable() {
    if (auto* fx = EffectsSystem::Find()) fx->Add(this);
}
void TrailRenderer::OnDisable() {
    if (auto* fx = EffectsSystem::Find()) fx->Remove(this);
}

void TrailRenderer::Simulate(double now) {
    while (!points_.empty() && now - points_.front().time > double(_time)) points_.pop_front();
    if (!_emitting) return;
    Vector3 here = transform()->position();
    if (points_.empty() || Math::Distance(points_.back().position, here) >= _minVertexDistance) points_.push_back({here, now});
}

}  // namespace Engine
