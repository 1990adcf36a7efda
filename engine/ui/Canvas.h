#pragma once
#include "engine/core/Behaviour.h"
#include "engine/serialize/Enum.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

class RectTransform;

AQ_ENUM(RenderMode, int, ScreenSpaceOverlay = 0, WorldSpace = 1)

/// The root of a UI tree. A screen canvas covers the window and draws over the world in
/// `_sortingOrder`; it is scaled from the reference resolution (content/settings/ui.json, portrait
/// 1080x1920), `scaleFactor()` screen pixels per canvas unit, and its world positions are pixels. A
/// world canvas lies in the world (bars over units) with its own size and scale. A canvas under
/// another canvas only groups its children.
class Canvas : public Behaviour {
    AQ_COMPONENT(Canvas, Behaviour)
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    Vector2 _referenceResolution{0.0f, 0.0f};  ///< zero: the project's reference resolution
    float _matchWidthOrHeight = -1;            ///< 0 width .. 1 height; below 0: the project's setting
    AQ_FIELDS(_renderMode, _sortingOrder, _referenceResolution, _matchWidthOrHeight)

public:
    void OnEnable() override;
    void OnDisable() override;
    RenderMode renderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    /// Screen pixels per canvas unit (1 for world canvases).
    float scaleFactor() const;
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;

    /// Engine-internal: fits a screen canvas to the screen.
    void UpdateScreenFit(Vector2 referenceResolution, float matchWidthOrHeight);
    /// Engine-internal: whether its tree is to be placed whole (it was switched on since), once.
    bool TakeWholePlacing() {
        const bool whole = placeWhole_;
        placeWhole_ = false;
        return whole;
    }

private:
    float scaleFactor_ = 1.0f;
    bool placeWhole_ = true;
};

}  // namespace Engine
