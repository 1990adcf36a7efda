/*
 * Flies one quest icon from a point in the world to the quest display and reports its arrival.
 * Initialize places the icon on the canvas, fixes the destination and hands it to the manager;
 * Advance then moves it frame by frame until OnParticlesAnimationCompleted tells listeners and
 * returns it to its pool.
 */
#include "Game/Quest/Vfx/QuestParticle.h"

#include "engine/core/Format.h"

#include "Game/Quest/Vfx/QuestParticleManager.h"
#include "engine/core/Exceptions.h"
#include "engine/render/Camera.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"

AQ_REGISTER_COMPONENT(Game::Quest::Vfx::QuestParticle)

namespace Game::Quest::Vfx {

namespace {
/// The canvas the icon is drawn on: the root canvas above it.
Engine::Canvas* DisplayCanvas(Engine::Transform* from) {
    Engine::Canvas* found = nullptr;
    // The walk goes on after a match, so the topmost canvas wins over nested ones.
    for (Engine::Transform* t = from; t; t = t->parent())
        if (auto* canvas = t->gameObject()->GetComponent<Engine::Canvas>()) found = canvas;
    return found;
}
}  // namespace

const Engine::SpriteRef& QuestParticle::SpriteFor(StepType stepType) const {
    switch (stepType) {
        case StepType::Key:
            return _keySprite;
        case StepType::Chest:
            return _chestSprite;
        case StepType::Coin:
            return _coinSprite;
        case StepType::Enemy:
            return _ghostSprite;
        case StepType::Soul:
            return _soulSprite;
    }
    throw Engine::UnexpectedEnumValueException(
        Engine::Format("Unexpected value of StepType: {0}", static_cast<int>(stepType)));
}

void QuestParticle::Initialize(const Engine::Vector3& worldPosition, StepType stepType) {
    const Engine::SpriteRef& sprite = SpriteFor(stepType);  // an unknown kind throws before anything moves
    Engine::RectTransform* rect = _rectTransform.Get();
    Engine::Camera* camera = Engine::Camera::main();
    if (rect) {
        Engine::Vector2 size(0.0f);
        if (Engine::Canvas* canvas = DisplayCanvas(transform()))
            if (auto* canvasRect = canvas->rectTransform()) size = canvasRect->size();
        // Without a camera the icon starts at the centre of the canvas.
        const Engine::Vector3 viewport =
            camera ? camera->WorldToViewportPoint(worldPosition) : Engine::Vector3(0.5f, 0.5f, 0);
        // Viewport coordinates run from 0 to 1 from a corner, while the position counts from the
        // centre: on a 1920 by 1080 canvas, (0.75, 0.5) gives (480, 0).
        rect->SetAnchoredPosition({viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f});
    }
    _stepType = stepType;
    auto* manager = QuestParticleManager::Instance();
    // Read once per flight, so a destination that moves later is not followed.
    _to = manager ? manager->GetParticlesDestination() : transform()->position();
    _elapsed = 0;
    _startTaken = false;
    if (auto* image = _particleImage.Get()) image->SetSprite(sprite);
    // An icon already in flight is restarted but not handed to the manager a second time.
    if (!_isFlying && manager) manager->StartFlight(this);
    _isFlying = true;
}

float QuestParticle::FlightProgress() const {
    if (!_isFlying) return 0;
    // A duration of zero or less counts as finished, which also avoids the division.
    return _particleDuration > 0 ? Engine::Math::Clamp01(_elapsed / _particleDuration) : 1.0f;
}

void QuestParticle::Advance(float deltaTime) {
    if (!_isFlying || !gameObject()->activeInHierarchy()) return;
    // Like a tween, the start is read on the first frame of the flight, once the icon is on screen.
    if (!_startTaken) {
        _from = transform()->position();
        _startTaken = true;
        return;
    }
    // The frame that reads the start adds no time, so the motion begins at progress 0.
    _elapsed += deltaTime;
    const float t = FlightProgress();
    // OutQuad starts fast and slows down: at half the time the icon has covered three quarters of
    // the way.
    transform()->SetPosition(Engine::Math::Lerp(_from, _to, Engine::Evaluate(Engine::Ease::OutQuad, t)));
    if (t >= 1.0f) OnParticlesAnimationCompleted();
}

// The order matters: listeners get _stepType while the icon still belongs to this flight, and the
// release comes last because the pool may then hand it out again.
void QuestParticle::OnParticlesAnimationCompleted() {
    _isFlying = false;
    if (OnQuestParticleDestinationReached.HasListeners()) OnQuestParticleDestinationReached.Invoke(_stepType);
    gameObject()->SetActive(false);
    if (auto pool = Pool.lock()) pool->Release(this);
}

}  // namespace Game::Quest::Vfx
