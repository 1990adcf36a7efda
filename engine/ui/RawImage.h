#pragma once
#include "engine/core/AssetRefs.h"
#include "engine/ui/Graphic.h"

namespace Engine {

/// A texture (a sprite recipe drawn as its own repeating texture) over its rectangle, showing the
/// part `uvRect` of it (in texture widths, origin bottom-left); move the rectangle to scroll it.
class RawImage : public Graphic {
    AQ_COMPONENT(RawImage, Graphic)
    SpriteRef _texture;
    Rect _uvRect{0, 0, 1, 1};
    AQ_FIELDS(_texture, _uvRect)

public:
    const SpriteRef& texture() const { return _texture; }
    void SetTexture(SpriteRef t) { _texture = std::move(t); }
    const Rect& uvRect() const { return _uvRect; }
    void SetUvRect(const Rect& r) { _uvRect = r; }
    void Populate(UIMesh& mesh) override;
};

}  // namespace Engine
