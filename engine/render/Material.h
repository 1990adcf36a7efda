#pragma once
#include "engine/core/AssetRefs.h"
#include "engine/core/Math.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/Enum.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

AQ_ENUM(BlendMode, int, Opaque = 0, Transparent = 1, Additive = 2)

/// How a surface looks: a tint, an optional procedural texture (a sprite recipe drawn as a repeating
/// texture), its offset and tiling, vertex colours, a blend mode and flat lighting. Authored in
/// content/data as {"$type": "Material", ...} or inline; renderers copy it before changing it.
class Material : public DataAsset {
    AQ_ASSET(Material, DataAsset)
    Color _color = Color::White();
    SpriteRef _texture;                  ///< sprite recipe used as a repeating texture; empty = none
    Vector2 _textureScale{1.0f, 1.0f};   ///< tiling of the texture
    Vector2 _textureOffset{0.0f, 0.0f};  ///< main texture offset, in texture widths
    bool _vertexColors = false;          ///< multiply by the mesh's vertex colours (and their alpha)
    BlendMode _blend = BlendMode::Opaque;
    bool _unlit = false;  ///< ignore the light: show the colour as it is
    bool _doubleSided = false;
    // Every field has a look of its own by default: a material names only what it changes.
    AQ_FIELDS(AQ_OPTIONAL(_color), AQ_OPTIONAL(_texture), AQ_OPTIONAL(_textureScale),
              AQ_OPTIONAL(_textureOffset), AQ_OPTIONAL(_vertexColors), AQ_OPTIONAL(_blend),
              AQ_OPTIONAL(_unlit), AQ_OPTIONAL(_doubleSided))

public:
    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    const SpriteRef& mainTexture() const { return _texture; }
    void SetMainTexture(SpriteRef texture) { _texture = std::move(texture); }
    const Vector2& mainTextureScale() const { return _textureScale; }
    void SetMainTextureScale(const Vector2& s) { _textureScale = s; }
    const Vector2& mainTextureOffset() const { return _textureOffset; }
    void SetMainTextureOffset(const Vector2& o) { _textureOffset = o; }
    bool vertexColors() const { return _vertexColors; }
    void SetVertexColors(bool on) { _vertexColors = on; }
    BlendMode blend() const { return _blend; }
    void SetBlend(BlendMode b) { _blend = b; }
    bool unlit() const { return _unlit; }
    void SetUnlit(bool on) { _unlit = on; }
    bool doubleSided() const { return _doubleSided; }
    void SetDoubleSided(bool on) { _doubleSided = on; }
    bool transparent() const { return _blend != BlendMode::Opaque; }
};

}  // namespace Engine
