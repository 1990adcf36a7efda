#pragma once
#include "engine/core/AssetRefs.h"
#include "engine/core/IColored.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Engine {

/// Draws a sprite as a quad at its object: facing the camera (`_billboard`) or in the object's own
/// x-y plane. Its world size is the sprite's pixels / 100 unless `_size` is set, times the object's
/// scale; negative scale mirrors.
class SpriteRenderer : public Renderer, public IColored {
    AQ_COMPONENT(SpriteRenderer, Renderer)
    SpriteRef _sprite;
    Color _color = Color::White();
    Vector2 _size{0.0f, 0.0f};  ///< metres; zero = the sprite's own size
    bool _flipX = false;
    bool _flipY = false;
    bool _billboard = true;
    BlendMode _blend = BlendMode::Transparent;
    AQ_FIELDS(_sprite, _color, _size, _flipX, _flipY, _billboard, _blend)

public:
    const SpriteRef& sprite() const { return _sprite; }
    void SetSprite(SpriteRef sprite) { _sprite = std::move(sprite); }
    Color GetColor() const override { return _color; }
    void SetColor(const Color& color) override { _color = color; }
    const Vector2& size() const { return _size; }
    void SetSize(const Vector2& size) { _size = size; }
    bool flipX() const { return _flipX; }
    void SetFlipX(bool v) { _flipX = v; }
    bool flipY() const { return _flipY; }
    void SetFlipY(bool v) { _flipY = v; }
    bool billboard() const { return _billboard; }
    void SetBillboard(bool v) { _billboard = v; }
    BlendMode blend() const { return _blend; }

    // The renderer finds the enabled ones in EnabledList<SpriteRenderer>.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
