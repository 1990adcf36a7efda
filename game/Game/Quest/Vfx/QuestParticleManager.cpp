/*
 * Keeps a pool of quest icons and steps them towards one spot on the display. Initialize has to
 * run before any icon is sent, as it finds that spot and fills the pool. SendQuestParticle then
 * takes an icon, sets it up and switches it on, while StartFlight lists it in _flying. Update
 * advances the listed icons and drops the landed ones, and their arrivals are passed on through
 * the manager's own event.
 */
#include "Game/Quest/Vfx/QuestParticleManager.h"

#include "Application/Utils/TemplateInstances.h"
#include "Game/Quest/Vfx/QuestParticleDestination.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Quest::Vfx::QuestParticleDestination)
AQ_REGISTER_COMPONENT(Game::Quest::Vfx::QuestParticleManager)

namespace Game::Quest::Vfx {

void QuestParticleManager::Awake() {
    instance_ = this;
}

void QuestParticleManager::Initialize() {
    auto* destination = Engine::FindObjectOfType<QuestParticleDestination>(true);
    // The cast also gives null when the marker's transform is not a RectTransform, so that case is
    // logged like a missing marker, and GetParticlesDestination falls back to the manager's own
    // position.
    _particlesDestination =
        destination ? dynamic_cast<Engine::RectTransform*>(destination->transform()) : nullptr;
    if (!_particlesDestination.Get())
        Engine::Log::Error(
            "{0}: no QuestParticleDestination on the display; the icons fly to where they start",
            DebugName());

    Engine::ObjectPoolDef<QuestParticle> def;
    def.collectionCheck = true;
    def.defaultCapacity = _questParticlesPoolAmount;
    def.maxSize = MaxPoolSize;
    // Reads _pool when it runs, not when it is defined, so _pool must be assigned before the
    // prefill makes the first icons.
    def.create = [this]() -> QuestParticle* {
        auto* icon = Application::Utils::TemplateInstances::Create<QuestParticle>(
            _questParticle, _questParticleHolder.Get(), *this);
        if (!icon) return nullptr;
        icon->Pool = _pool;
        icon->OnQuestParticleDestinationReached.Add(
            this, &QuestParticleManager::QuestParticle_OnQuestParticleDestinationReached);
        return icon;
    };
    // The lower bound keeps a negative amount from turning into a huge size_t.
    _flying.reserve(size_t(std::max(_questParticlesPoolAmount, 1)));
    if (_pool) _pool->Clear();
    _pool = std::make_shared<Engine::ObjectPool<QuestParticle>>(std::move(def));
    _pool->Prefill(_questParticlesPoolAmount, [this](QuestParticle* icon) {
        icon->gameObject()->SetActive(false);
        _pool->Release(icon);
    });
}

QuestParticle* QuestParticleManager::SpawnQuestParticle() {
    if (!_pool) {
        Engine::Log::Error("{0}: a quest icon was asked for before Initialize", DebugName());
        return nullptr;
    }
    return _pool->Get();
}

QuestParticle* QuestParticleManager::SendQuestParticle(const Engine::Vector3& worldPosition,
                                                       StepType stepType) {
    QuestParticle* icon = SpawnQuestParticle();
    if (!icon) return nullptr;
    // Set up while still inactive, so the icon does not show up with the state of its last flight.
    icon->Initialize(worldPosition, stepType);
    icon->gameObject()->SetActive(true);
    return icon;
}

void QuestParticleManager::StartFlight(QuestParticle* icon) {
    // An icon that landed and was sent again within one frame is still listed once.
    for (const auto& ref : _flying)
        if (ref.Get() == icon) return;
    _flying.emplace_back(icon);
}

// A landed icon can stay listed until Update removes it, so the flight flag is checked too.
int QuestParticleManager::FlyingCount() const {
    int count = 0;
    for (const auto& ref : _flying)
        if (const QuestParticle* icon = ref.Get(); icon && icon->IsFlying()) ++count;
    return count;
}

void QuestParticleManager::Update() {
    if (_flying.empty()) return;
    const float dt = Engine::Time::deltaTime();
    // Icons sent by an arrival's listeners wait for the next frame.
    const size_t count = _flying.size();
    // Goes by index because a listener may send an icon during Advance, and growing _flying would
    // invalidate iterators.
    for (size_t i = 0; i < count && i < _flying.size(); ++i)
        if (QuestParticle* icon = _flying[i].Get()) icon->Advance(dt);
    // Removal waits until the loop is done so that places do not shift under it; the remaining
    // icons keep their order.
    std::erase_if(_flying, [](const Engine::Ref<QuestParticle>& ref) {
        const QuestParticle* icon = ref.Get();
        return !icon || !icon->IsFlying();
    });
}

Engine::Vector3 QuestParticleManager::GetParticlesDestination() const {
    if (auto* destination = _particlesDestination.Get()) return destination->position();
    return transform()->position();
}

void QuestParticleManager::QuestParticle_OnQuestParticleDestinationReached(StepType stepType) {
    if (OnQuestParticleDestinationReached.HasListeners()) OnQuestParticleDestinationReached.Invoke(stepType);
}

}  // namespace Game::Quest::Vfx
