/*
 * Drives one reward icon through two phases. InitializeParticle readies a pooled icon and starts
 * the growth, which Update advances frame by frame. Once the growth time is spent, Update hands
 * the flight to a tween and goes idle. The tween's end tells the listeners and then returns the
 * icon to its pool for reuse.
 */
#include "UI/MainMenu/RewardUIParticle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/tween/Tween.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::RewardUIParticle)

namespace UI::MainMenu {

void RewardUIParticle::InitializeParticle(const Engine::SpriteRef& picture, float growDirectionSpeed,
                                          float growTime, const Engine::Vector3& destination,
                                          float travelTime, bool isMaterial, const Engine::Color& color) {
    gameObject()->SetActive(true);
    if (auto* icon = _iconImage.Get()) {
        icon->SetSprite(picture);
        icon->SetColor(isMaterial ? color : Engine::Color::White());
    }
    if (auto* background = _backgroundImage.Get()) background->SetEnabled(isMaterial);
    transform()->SetLocalScale(Engine::Vector3(0.0f));
    Engine::Vector2 direction = Engine::Random::InsideUnitCircle();
    float length = Engine::Math::Magnitude(direction);
    // Scaling to length 1 keeps the drift speed the same wherever the point fell: (0.3, 0.4)
    // becomes (0.6, 0.8). A point at the centre gives no direction, so the icon grows in place.
    _growDirection = length > 0.00001f ? Engine::Vector3(direction / length, 0.0f) : Engine::Vector3(0.0f);
    _growDirectionSpeed = growDirectionSpeed;
    _destination = destination;
    _growTime = _growTimeMax = growTime;
    _travelTimeMax = travelTime;
    _isEnabled = true;
}

void RewardUIParticle::Update() {
    if (!_isEnabled) return;
    float dt = Engine::Time::deltaTime();
    if (_growTime > 0) {
        _growTime -= dt;
        // With 0.3 s to grow and 0.2 s left the scale is about 0.33; the clamp holds it at 1 when
        // the last frame overshoots.
        float scale = 1.0f - std::max(_growTimeMax > 0 ? _growTime / _growTimeMax : 0.0f, 0.0f);
        transform()->SetLocalScale(Engine::Vector3(scale, scale, scale));
        transform()->SetPosition(transform()->position() + _growDirection * _growDirectionSpeed * dt);
        return;
    }
    transform()->SetLocalScale(Engine::Vector3(1.0f));
    Engine::Tween::Move(transform(), _destination,
                        {.duration = _travelTimeMax, .ease = Engine::Ease::InSine, .onComplete = [this] {
                             OnParticlesAnimationCompleted();
                         }});
    _isEnabled = false;
}

void RewardUIParticle::OnParticlesAnimationCompleted() {
    // Listeners run first, so they can detach while the icon is still out of the pool.
    OnParticleReached.Invoke(this);
    _isEnabled = false;
    ReleaseBackToPool();
}

void RewardUIParticle::ReleaseBackToPool() {
    gameObject()->SetActive(false);
    if (Pool) Pool->Release(this);
}

}  // namespace UI::MainMenu
