#pragma once
#include <memory>

#include "Game/Quest/StepType.h"
#include "engine/core/AssetRefs.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Game::Quest::Vfx {

/// One flying quest icon: it starts on the screen where the player's hero picked an item up or killed
/// an enemy, flies to the quest panel in `_particleDuration` seconds, decelerating (quadratic ease-out),
/// reports its step type on arrival and goes back to its pool. The quest icon manager steps every
/// flight once a frame in the order the icons were sent, so icons land in that order (a chest's icon
/// never overtakes its key's), and a steady stream of icons makes nothing new.
class QuestParticle : public Engine::Behaviour {
    AQ_COMPONENT(QuestParticle, Engine::Behaviour)
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Ref<Engine::Image> _particleImage;
    float _particleDuration = 0.8f;  ///< seconds of flight
    Engine::SpriteRef _keySprite;
    Engine::SpriteRef _chestSprite;
    Engine::SpriteRef _coinSprite;
    Engine::SpriteRef _ghostSprite;  ///< for Enemy
    Engine::SpriteRef _soulSprite;
    AQ_FIELDS(_rectTransform, _particleImage, _particleDuration, _keySprite, _chestSprite, _coinSprite,
              _ghostSprite, _soulSprite)

public:
    /// The pool that owns the icon (set by the quest icon manager).
    std::weak_ptr<Engine::ObjectPool<QuestParticle>> Pool;
    Engine::Event<StepType> OnQuestParticleDestinationReached;

    /// Places the icon at the screen point of `worldPosition` (canvas units from the centre of the
    /// match display's canvas) and starts its flight to the destination as it stands now; the caller
    /// then activates it. A step type outside the five throws.
    void Initialize(const Engine::Vector3& worldPosition, StepType stepType);
    /// One frame of flight (the quest icon manager calls it); on arrival the icon reports and goes back
    /// to its pool.
    void Advance(float deltaTime);

    StepType GetStepType() const { return _stepType; }
    bool IsFlying() const { return _isFlying; }
    /// 0 at the start of the flight, 1 on arrival.
    float FlightProgress() const;

private:
    void OnParticlesAnimationCompleted();
    const Engine::SpriteRef& SpriteFor(StepType stepType) const;

    StepType _stepType = StepType::Coin;
    bool _isFlying = false;
    bool _startTaken = false;
    float _elapsed = 0;
    Engine::Vector3 _from{0.0f};
    Engine::Vector3 _to{0.0f};
};

}  // namespace Game::Quest::Vfx
