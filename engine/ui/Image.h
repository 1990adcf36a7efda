#pragma once
#include "engine/core/AssetRefs.h"
#include "engine/serialize/Enum.h"
#include "engine/ui/Graphic.h"

namespace Engine {

AQ_ENUM(ImageType, int, Simple = 0, Sliced = 1, Filled = 3)
AQ_ENUM(FillMethod, int, Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4)

/// A sprite (or a plain rectangle without one) stretched over its rectangle, nine-sliced by the
/// sprite's border, or partly filled. Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom,
/// 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left; Radial180 0 bottom, 1 left, 2 top, 3 right;
/// Radial90 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
class Image : public Graphic {
    AQ_COMPONENT(Image, Graphic)
    SpriteRef _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;  ///< 0..1
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    float _pixelsPerUnitMultiplier = 1.0f;  ///< scales nine-slice borders
    AQ_FIELDS(_sprite, _type, _fillMethod, _fillOrigin, _fillAmount, _fillClockwise, _preserveAspect,
              _pixelsPerUnitMultiplier)

public:
    const SpriteRef& sprite() const { return _sprite; }
    void SetSprite(SpriteRef sprite) { _sprite = std::move(sprite); }
    ImageType type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    float fillAmount() const { return _fillAmount; }
    /// Clamped to 0..1 (NaN reads as 0).
    void SetFillAmount(float amount);
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool v) { _fillClockwise = v; }
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool v) { _preserveAspect = v; }
    /// Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void OnAfterDeserialize() override { SetFillAmount(_fillAmount); }
    void Populate(UIMesh& mesh) override;
};

}  // namespace Engine
