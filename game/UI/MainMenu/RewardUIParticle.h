#pragma once
#include "engine/core/AssetRefs.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"
#include "engine/ui/Image.h"

namespace UI::MainMenu {

/// One reward icon of the menu's fly-in: it grows from nothing while it drifts outward, then travels
/// to its destination and gives itself back to the pool that made it.
class RewardUIParticle : public Engine::Behaviour {
    AQ_COMPONENT(RewardUIParticle, Engine::Behaviour)
    Engine::Ref<Engine::Image> _backgroundImage;  ///< shown behind material icons only
    Engine::Ref<Engine::Image> _iconImage;
    AQ_FIELDS(_backgroundImage, _iconImage)

public:
    /// Raised on arrival with the icon itself.
    Engine::Event<RewardUIParticle*> OnParticleReached;
    /// The pool it returns to (set by the manager when it makes the icon).
    Engine::ObjectPool<RewardUIParticle>* Pool = nullptr;

    void Awake() override { _isEnabled = false; }
    void Update() override;

    void InitializeParticle(const Engine::SpriteRef& picture, float growDirectionSpeed, float growTime,
                            const Engine::Vector3& destination, float travelTime, bool isMaterial,
                            const Engine::Color& color);
    /// The flight's end: raises OnParticleReached and goes back to the pool.
    void OnParticlesAnimationCompleted();
    /// Deactivates the icon and returns it to its pool.
    void ReleaseBackToPool();

    bool isEnabled() const { return _isEnabled; }
    const Engine::Image* iconImage() const { return _iconImage.Get(); }
    const Engine::Image* backgroundImage() const { return _backgroundImage.Get(); }

private:
    Engine::Vector3 _growDirection{0.0f};
    float _growDirectionSpeed = 0;  ///< world units per second
    Engine::Vector3 _destination{0.0f};
    float _growTimeMax = 0;
    float _growTime = 0;
    float _travelTimeMax = 0;
    bool _isEnabled = false;
};

}  // namespace UI::MainMenu
