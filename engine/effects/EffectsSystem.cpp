/*
 * Keeps the lists of enabled particle systems and trails, steps them once a frame and then turns
 * them into billboards and ribbons. Removing an entry only nulls its slot, because it can happen
 * while a list is being walked. The slots are dropped at the end of the step, so every loop over
 * the lists has to test for null.
 */
#include "engine/effects/EffectsSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/render/SpriteLibrary.h"

namespace Engine {

static SubsystemRegistrar<EffectsSystem> registrar(FrameOrder::Effects);

EffectsSystem* EffectsSystem::Find() {
    return Runtime::Exists() ? Runtime::Current().Get<EffectsSystem>() : nullptr;
}

namespace {
// A duplicate would be simulated twice a frame. An item removed and added again before the cleanup
// gets a new slot at the end, since its old one is null.
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void Null(std::vector<T*>& list, T* item, bool& dirty) {
    for (auto& p : list)
        if (p == item) {
            p = nullptr;
            dirty = true;
        }
}
}  // namespace

void EffectsSystem::Add(ParticleSystem* system) {
    AddOnce(systems_, system);
}
void EffectsSystem::Remove(ParticleSystem* system) {
    Null(systems_, system, dirty_);
}
void EffectsSystem::Add(TrailRenderer* trail) {
    AddOnce(trails_, trail);
}
void EffectsSystem::Remove(TrailRenderer* trail) {
    Null(trails_, trail, dirty_);
}

size_t EffectsSystem::particleCount() const {
    size_t n = 0;
    for (ParticleSystem* s : systems_)
        if (s) n += size_t(s->particleCount());
    return n;
}

void EffectsSystem::OnPostLateUpdate() {
    const float dt = Time::deltaTime();
    // Stop notices run game code that may switch systems off or on: a system enabled meanwhile
    // starts on the next frame.
    const size_t count = systems_.size();
    // Walks by index because an Add from game code may reallocate the list. Remove never shortens
    // it, so count stays in range.
    for (size_t i = 0; i < count; ++i) {
        ParticleSystem* s = systems_[i];
        if (s && !s->IsDestroying()) Runtime::Current().Guard(s, "ParticleSystem", [&] { s->Simulate(dt); });
    }
    const double now = Time::timeAsDouble();
    for (size_t i = 0; i < trails_.size(); ++i)
        if (TrailRenderer* t = trails_[i]) t->Simulate(now);
    // Compacts only after both loops, when no index into the lists is in use.
    if (dirty_) {
        systems_.erase(std::remove(systems_.begin(), systems_.end(), nullptr), systems_.end());
        trails_.erase(std::remove(trails_.begin(), trails_.end(), nullptr), trails_.end());
        dirty_ = false;
    }
}

void EffectsSystem::OnRender() {
    if (!ImmediateDraw::Enabled()) return;
    for (ParticleSystem* s : systems_) {
        if (!s || s->particles().empty() || !s->gameObject()->activeInHierarchy()) continue;
        // Looked up once per system, since all its particles share the sprite.
        const Sprite* sprite = SpriteLibrary::FindCurrent(s->sprite());
        for (const ParticleSystem::Particle& p : s->particles()) {
            float size = s->SizeOf(p);
            ImmediateDraw::Billboard({.position = s->WorldPosition(p),
                                      .size = {size, size},
                                      .color = s->ColorOf(p),
                                      .sprite = sprite});
        }
    }
    for (TrailRenderer* t : trails_) {
        if (!t || t->points().empty()) continue;
        RibbonDesc* ribbon = ImmediateDraw::Ribbon();
        if (!ribbon) return;
        // From the object back to the oldest point.
        const auto& points = t->points();
        ribbon->points.push_back(t->transform()->position());
        for (size_t i = points.size(); i-- > 0;) ribbon->points.push_back(points[i].position);
        // Counts segments, not points. Three stored points plus the object make four, so count is
        // 3 and the fraction runs 0, 1/3, 2/3, 1 from object to tail. With at least one stored
        // point it is never zero.
        const float count = float(ribbon->points.size() - 1);
        for (size_t i = 0; i < ribbon->points.size(); ++i) {
            ribbon->widths.push_back(t->WidthAt(float(i) / count));
            ribbon->colors.push_back(t->ColorAt(float(i) / count));
        }
    }
}

}  // namespace Engine
