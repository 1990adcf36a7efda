#pragma once
#include <memory>
#include <vector>

#include "Application/Utils/PersistentManager.h"
#include "UI/MainMenu/RewardUIParticle.h"
#include "engine/core/Routine.h"
#include "engine/serialize/Template.h"

namespace UI::MainMenu {

/// Keeps what the player won for the next visit of the main menu and flies it in there as icons:
/// coins to the gold counter, material and piece icons to the equipment tab. A persistent manager, so
/// the rewards of several matches played in a row add up until the menu shows them. The icons come
/// from a pool that the manager fills in advance.
class RewardUIParticleManager : public Application::Utils::PersistentManager<RewardUIParticleManager> {
    AQ_COMPONENT(RewardUIParticleManager, Application::Utils::PersistentManager<RewardUIParticleManager>)
    float _growDirectionSpeed = 60;  ///< world units per second of the outward drift while an icon grows
    float _growTime = 0.3f;          ///< seconds an icon grows before it travels
    float _travelTime = 0.6f;        ///< seconds of the flight to the destination
    Engine::TemplateRef _particle;   ///< pooled icons are made from it
    Engine::Ref<Engine::Transform> _particleHolder;  ///< parent of every icon; kept with the manager
    Engine::SpriteRef _coinParticleSprite;
    Engine::Color _particleSpriteMaterialColor = Engine::Color::White();  ///< tint of material icons
    AQ_FIELDS(_growDirectionSpeed, _growTime, _travelTime, _particle, _particleHolder, _coinParticleSprite,
              _particleSpriteMaterialColor)

public:
    static constexpr int DefaultCapacity = 60;
    static constexpr int MaxGoldParticles = 30;
    static constexpr int MaxEquipmentParticles = 10;
    static constexpr int MaxMaterialParticles = 20;
    static constexpr int ParticlesSoundFrequency = 4;
    static constexpr float TimeBetweenParticles = 0.02f;  ///< seconds between two spawns
    static constexpr float GoldParticleGroup = 100.0f;    ///< gold per coin icon

    /// A coin icon arrived (raised only when someone listens).
    Engine::Event<> OnGoldParticleReached;
    /// A material or piece icon arrived (raised only when someone listens).
    Engine::Event<> OnMaterialOrEquipmentParticleReached;

    /// Queues a match's rewards for the next main menu: one coin per started 100 gold (30 at most
    /// queued), one icon per piece won (10 at most queued) and one per material kind won (20 at most).
    /// The rewards panel calls it with the match's total gold and the pictures of what it shows.
    void AddRewardsForNextMainMenuScreen(int goldGained,
                                         const std::vector<Engine::SpriteRef>& equipmentsGained,
                                         const std::vector<Engine::SpriteRef>& materialsGained);

    /// The fly-ins, started by the main menu on its own object (they stop with it); world positions.
    /// Each empties its part of the queue once all of its icons have been spawned.
    Engine::Routine CreateGoldParticles(Engine::Vector3 origin, Engine::Vector3 coinsDestination);
    Engine::Routine CreateMaterialParticles(Engine::Vector3 origin, Engine::Vector3 materialsDestination);
    Engine::Routine CreateEquipmentParticles(Engine::Vector3 origin, Engine::Vector3 materialsDestination);

    RewardUIParticle* SpawnParticle(const Engine::SpriteRef& picture, const Engine::Vector3& initialPosition,
                                    const Engine::Vector3& finalPosition, bool isMaterial);
    void RewardUIParticle_OnGoldParticleReached(RewardUIParticle* particle);
    void RewardUIParticle_OnMaterialOrEquipmentParticleReached(RewardUIParticle* particle);

    int goldParticlesToCreate() const { return _goldParticlesToCreate; }
    const std::vector<Engine::SpriteRef>& materialParticlesToCreate() const {
        return _materialParticlesToCreate;
    }
    const std::vector<Engine::SpriteRef>& equipmentParticlesToCreate() const {
        return _equipmentParticlesToCreate;
    }
    Engine::ObjectPool<RewardUIParticle>* pool() const { return _pool.get(); }

protected:
    void AwakeAfterKeep() override;

private:
    RewardUIParticle* CreatePooledRewardUIParticle();
    void OnDestroyRewardUIParticle(RewardUIParticle* particle);
    /// The material (isMaterial) or piece fly-in.
    Engine::Routine FlyIn(bool isMaterial, Engine::Vector3 origin, Engine::Vector3 destination);

    std::unique_ptr<Engine::ObjectPool<RewardUIParticle>> _pool;
    int _goldParticlesToCreate = 0;
    std::vector<Engine::SpriteRef> _materialParticlesToCreate;
    std::vector<Engine::SpriteRef> _equipmentParticlesToCreate;
};

}  // namespace UI::MainMenu
