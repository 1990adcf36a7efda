/*
 * Each frame the input vector becomes a ground offset from this object, or hides the arrow; until
 * Initialize has run, Update leaves it alone.
 */
#include "Game/Unit/Hero/Input/DirectionArrow.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Hero::Input::DirectionArrow)

namespace Game::Unit::Hero::Input {

void DirectionArrow::Initialize() {
    if (auto* arrow = _directionArrow.Get()) arrow->SetActive(false);
    _isEnabled = true;
}

void DirectionArrow::Update() {
    Engine::GameObject* arrow = _directionArrow.Get();
    if (!_isEnabled || !arrow) return;
    InputSystem* input = _inputSystem.Get();
    Engine::Vector2 v = input ? input->InputVector() : Engine::Vector2(0.0f);
    if (InputSystem::IsZero(v)) {
        arrow->SetActive(false);
        return;
    }
    arrow->SetActive(true);
    // IsZero has already turned away lengths below 1e-5, so the division is sound. With v = (0.3,
    // 0.4) and radius 2 the arrow lands at offset (0.6, 0, 0.8), 1 unit away.
    const float length = glm::length(v);
    const Engine::Vector2 direction = v / length;
    arrow->transform()->SetPosition(transform()->position() + Engine::Vector3(direction.x, 0, direction.y) *
                                                                  _directionArrowRadius * length);
}

}  // namespace Game::Unit::Hero::Input
