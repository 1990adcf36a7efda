#pragma once
#include "engine/ui/LayoutGroup.h"

namespace Engine {

/// A row or a column. Along the row each child gets a slot between its minimum and preferred size
/// (as far as the space allows) plus a share of what is left by its flexible size; with
/// `childControl...` the child is sized to its slot, else it keeps its size inside the slot.
/// `childForceExpand...` makes every child at least flexible 1. Unset preferred sizes fall back to a
/// Text's own size or the child's current size.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    AQ_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)
protected:
    float _spacing = 0;
    bool _childControlWidth = false;
    bool _childControlHeight = false;
    bool _childForceExpandWidth = true;
    bool _childForceExpandHeight = true;
    AQ_FIELDS(_spacing, _childControlWidth, _childControlHeight, _childForceExpandWidth,
              _childForceExpandHeight)

public:
    float spacing() const { return _spacing; }
    void SetSpacing(float s) { _spacing = s; }
    void SetChildControl(bool width, bool height) {
        _childControlWidth = width;
        _childControlHeight = height;
    }
    void SetChildForceExpand(bool width, bool height) {
        _childForceExpandWidth = width;
        _childForceExpandHeight = height;
    }

    /// A child's minimum, preferred and flexible size along one axis.
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };

protected:
    /// axis 0 lays out a row, 1 a column.
    void LayOut(int axis);

private:
    // Reused by every layout run.
    std::vector<Sizes> main_, side_;
    std::vector<float> slots_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    AQ_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    void SetLayout() override { LayOut(0); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    AQ_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    void SetLayout() override { LayOut(1); }
};

}  // namespace Engine
