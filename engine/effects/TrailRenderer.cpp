/*
 * Keeps the timed points of a trail. The component is added to the effects system when enabled and
 * removed when disabled or destroyed; Simulate drops aged points from the front, then may append
 * one at the back.
 */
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
    // Points lie oldest first as long as `now` never runs backwards, so the scan can stop at the
    // first one young enough to keep.
    size_t expired = 0;
    while (expired < points_.size() && now - points_[expired].time > double(_time)) ++expired;
    points_.erase(points_.begin(), points_.begin() + std::ptrdiff_t(expired));
    // Ageing comes before this exit, so a trail that has stopped emitting still shrinks away.
    if (!_emitting) return;
    Vector3 here = transform()->position();
    if (points_.empty() || Math::Distance(points_.back().position, here) >= _minVertexDistance)
        points_.push_back({here, now});
}

}  // namespace Engine
