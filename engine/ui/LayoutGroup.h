#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/serialize/Enum.h"
#include "engine/serialize/Reflection.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

class RectTransform;

/// Space kept inside a layout group's rectangle.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    AQ_RECORD(RectOffset, left, right, top, bottom)
};

/// Places its active children (in sibling order) every frame, before hit-testing and drawing;
/// children with a LayoutElement that ignores layout are left alone. A placed child is anchored at
/// the group's top-left corner.
class LayoutGroup : public Behaviour {
    AQ_COMPONENT(LayoutGroup, Behaviour)
protected:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    AQ_FIELDS(_padding, _childAlignment)

public:
    void OnEnable() override;
    void OnDisable() override;
    /// Engine-internal: places the children now.
    virtual void SetLayout() = 0;
    const RectOffset& padding() const { return _padding; }
    void SetPadding(const RectOffset& p) { _padding = p; }

protected:
    RectTransform* rectTransform() const;
    /// The children to place, in sibling order, in a buffer the group keeps (a layout runs every frame).
    const std::vector<RectTransform*>& LayoutChildren();
    /// Puts a child at (left, top) from the group's top-left corner with this size.
    static void Place(RectTransform* child, float left, float top, Vector2 size);

private:
    std::vector<RectTransform*> children_;
};

}  // namespace Engine
