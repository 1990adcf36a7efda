/*
 * Draws a raw image as a single tinted quad over its rectangle, converting the bottom-left uv
 * rectangle to the top-down rows of textures.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/RectCodec.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

AQ_REGISTER_COMPONENT(RawImage)

void RawImage::Populate(UIMesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    mesh.texture = SpriteLibrary::FindCurrent(_texture);
    // Texture rows run from the top: v = 1 - y.
    Vector4 uv{_uvRect.x, 1.0f - (_uvRect.y + _uvRect.height), _uvRect.x + _uvRect.width, 1.0f - _uvRect.y};
    // Without a texture name the uv rectangle is ignored and the atlas's white region is used.
    if (_texture.empty()) uv = Atlas::Shared().White().uv;
    mesh.Quad({r.x, r.y}, {r.x + r.width, r.y + r.height}, uv, DrawColor());
}

}  // namespace Engine
