#pragma once
#include <memory>
#include <vector>

#include "Game/Quest/Vfx/QuestParticle.h"
#include "engine/serialize/Template.h"

namespace Game::Quest::Vfx {

/// The pool of quest icons and the relay of their arrivals: the quest manager counts every arrival for
/// the player's hero.
class QuestParticleManager : public Engine::Behaviour {
    AQ_COMPONENT(QuestParticleManager, Engine::Behaviour)
    Engine::TemplateRef _questParticle;
    Engine::Ref<Engine::RectTransform> _questParticleHolder;  ///< the rectangle the icons are made under
    int _questParticlesPoolAmount = 10;                       ///< icons made in advance
    AQ_FIELDS(_questParticle, _questParticleHolder, _questParticlesPoolAmount)

public:
    static constexpr int MaxPoolSize = 10000;

    /// The step type of every icon that arrives.
    Engine::Event<StepType> OnQuestParticleDestinationReached;

    static QuestParticleManager* Instance() { return instance_.Get(); }
    void Awake() override;
    /// Steps every flight, in the order the icons were sent.
    void Update() override;

    /// Finds the destination (inactive objects included) and fills the pool.
    void Initialize();
    /// An icon from the pool, still inactive; a dry pool makes another.
    QuestParticle* SpawnQuestParticle();
    /// Takes an icon, initialises it at the world point with the step type and activates it: what every
    /// sender of an icon does.
    QuestParticle* SendQuestParticle(const Engine::Vector3& worldPosition, StepType stepType);
    /// The destination's world position (a screen point for a screen canvas).
    Engine::Vector3 GetParticlesDestination() const;
    Engine::RectTransform* ParticlesDestination() const { return _particlesDestination.Get(); }
    Engine::ObjectPool<QuestParticle>* pool() const { return _pool.get(); }
    /// An icon's flight begins (its Initialize calls this).
    void StartFlight(QuestParticle* icon);
    /// Icons in the air.
    int FlyingCount() const;

private:
    void QuestParticle_OnQuestParticleDestinationReached(StepType stepType);

    std::shared_ptr<Engine::ObjectPool<QuestParticle>> _pool;
    std::vector<Engine::Ref<QuestParticle>> _flying;  // in the order they were sent
    Engine::Ref<Engine::RectTransform> _particlesDestination;
    static inline Engine::Ref<QuestParticleManager> instance_;
};

}  // namespace Game::Quest::Vfx
