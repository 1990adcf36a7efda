#include "Game/Unit/Vfx/ModelFade.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Vfx::ModelFade)

namespace Game::Unit::Vfx {

void ModelFade::SetColor(const Engine::Color& color) {
    _color = color;
    const bool fade = color.a < 0.999f;
    // The animator writes the rest value every frame: nothing to do while the model stays opaque.
    if (!fade && !_faded) return;
    if (_renderers.empty())
        for (auto* r : GetComponentsInChildren<Engine::MeshRenderer>(true)) _renderers.emplace_back(r);
    for (auto& ref : _renderers) {
        Engine::MeshRenderer* r = ref.Get();
        if (!r) continue;
        if (!fade) {
            r->SetSharedMaterial(r->sharedMaterial());  // back to the authored look
            continue;
        }
        Engine::Material* m = r->material();
        Engine::Color c = r->sharedMaterial() ? r->sharedMaterial()->color() : Engine::Color::White();
        c.a *= color.a;
        m->SetColor(c);
        m->SetBlend(Engine::BlendMode::Transparent);
    }
    _faded = fade;
}

}  // namespace Game::Unit::Vfx
