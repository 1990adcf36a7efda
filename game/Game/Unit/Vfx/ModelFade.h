#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/IColored.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace Game::Unit::Vfx {

/// The tint of a model built from several meshes: its alpha fades every mesh below it (a dying enemy
/// sinking away). At full opacity the meshes keep their authored materials.
class ModelFade : public Engine::Behaviour, public Engine::IColored {
    AQ_COMPONENT(ModelFade, Engine::Behaviour)
public:
    Engine::Color GetColor() const override { return _color; }
    void SetColor(const Engine::Color& color) override;

private:
    Engine::Color _color = Engine::Color::White();
    bool _faded = false;
    std::vector<Engine::Ref<Engine::MeshRenderer>> _renderers;
};

}  // namespace Game::Unit::Vfx
