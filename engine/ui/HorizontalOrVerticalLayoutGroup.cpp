/*
 * Lays children out in a line, with one routine for rows and columns: arrays of two hold the
 * horizontal value at 0 and the vertical one at 1, so `axis` and `cross` pick the right side.
 * LayOut first measures all children with SizesOf, then turns the totals into slots, and last
 * places each child in its slot. The measuring buffers are members, resized and overwritten on
 * each run.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

AQ_REGISTER_COMPONENT(HorizontalLayoutGroup)
AQ_REGISTER_COMPONENT(VerticalLayoutGroup)

namespace {
using Sizes = HorizontalOrVerticalLayoutGroup::Sizes;

Sizes SizesOf(RectTransform* child, int axis, bool controlled, bool forceExpand) {
    Sizes s;
    float current = axis == 0 ? child->rect().width : child->rect().height;
    auto* e = child->gameObject()->GetComponent<LayoutElement>();
    // A disabled element counts as none, so its sizes have no effect.
    if (e && !e->enabled()) e = nullptr;
    float min = e ? (axis == 0 ? e->minWidth() : e->minHeight()) : -1;
    float pref = e ? (axis == 0 ? e->preferredWidth() : e->preferredHeight()) : -1;
    float flex = e ? (axis == 0 ? e->flexibleWidth() : e->flexibleHeight()) : -1;
    s.min = min >= 0 ? min : 0;
    // An explicit preferred size wins, then a Text's own size if the group controls this axis. An
    // uncontrolled child reports its current size because it will not be resized, and a controlled
    // one without hints gets just its minimum.
    if (pref >= 0) {
        s.preferred = pref;
    } else if (auto* t = child->gameObject()->GetComponent<Text>(); t && controlled) {
        s.preferred = axis == 0 ? t->preferredWidth() : t->preferredHeight();
    } else {
        s.preferred = controlled ? s.min : current;
    }
    s.preferred = std::max(s.preferred, s.min);
    s.flexible = flex >= 0 ? flex : 0;
    if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}
}  // namespace

void HorizontalOrVerticalLayoutGroup::LayOut(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const std::vector<RectTransform*>& kids = LayoutChildren();
    if (kids.empty()) return;
    Rect r = rt->rect();
    int cross = 1 - axis;
    bool control[2] = {_childControlWidth, _childControlHeight};
    bool expand[2] = {_childForceExpandWidth, _childForceExpandHeight};
    float padStart[2] = {_padding.left, _padding.top},
          padTotal[2] = {_padding.left + _padding.right, _padding.top + _padding.bottom};
    float space[2] = {r.width - padTotal[0], r.height - padTotal[1]};
    int column = int(_childAlignment) % 3, row = int(_childAlignment) / 3;
    float align[2] = {column * 0.5f, row * 0.5f};

    std::vector<Sizes>& main = main_;
    std::vector<Sizes>& side = side_;
    main.resize(kids.size());
    side.resize(kids.size());
    float totalMin = _spacing * float(kids.size() - 1), totalPref = totalMin, totalFlex = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        main[i] = SizesOf(kids[i], axis, control[axis], expand[axis]);
        side[i] = SizesOf(kids[i], cross, control[cross], expand[cross]);
        totalMin += main[i].min;
        totalPref += main[i].preferred;
        totalFlex += main[i].flexible;
    }
    float available = space[axis];
    // Two children with minimum 50, preferred 100 and spacing 10 total 110 and 210. With 160
    // available the factor is 0.5 and each slot is 75. Equal totals use 1, which avoids dividing
    // by zero.
    float lerp = totalPref > totalMin ? Math::Clamp01((available - totalMin) / (totalPref - totalMin)) : 1.0f;
    // Space beyond the preferred total is shared by flexible weight: in the same example, 260
    // available and a weight of 1 each add 25, making slots of 125.
    float flexMul = available > totalPref && totalFlex > 0 ? (available - totalPref) / totalFlex : 0;
    float used = 0;
    std::vector<float>& slots = slots_;
    slots.resize(kids.size());
    for (size_t i = 0; i < kids.size(); ++i) {
        slots[i] = main[i].min + (main[i].preferred - main[i].min) * lerp + main[i].flexible * flexMul;
        used += slots[i];
    }
    used += _spacing * float(kids.size() - 1);
    // Alignment moves the line only when space is left over. A line that is too long starts at the
    // padding and runs past the far edge.
    float pos = padStart[axis] + std::max(available - used, 0.0f) * align[axis];
    for (size_t i = 0; i < kids.size(); ++i) {
        Vector2 current = kids[i]->size();
        float mainSize = control[axis] ? slots[i] : current[axis];
        float crossSize = current[cross];
        if (control[cross]) {
            // A stretching child fills the cross space, others keep their preferred size within
            // it, and neither goes below its minimum. Raising the upper limit to the minimum keeps
            // std::clamp's bounds in order when the space is smaller than that.
            crossSize = (expand[cross] || side[i].flexible > 0)
                            ? std::max(space[cross], side[i].min)
                            : std::clamp(side[i].preferred, side[i].min, std::max(space[cross], side[i].min));
        }
        // A child that keeps its own size is aligned within its slot: 100 wide in a slot of 125,
        // centred, starts 12.5 in.
        float mainOffset = pos + (slots[i] - mainSize) * align[axis];
        float crossOffset = padStart[cross] + (space[cross] - crossSize) * align[cross];
        Vector2 size = axis == 0 ? Vector2(mainSize, crossSize) : Vector2(crossSize, mainSize);
        if (axis == 0)
            Place(kids[i], mainOffset, crossOffset, size);
        else
            Place(kids[i], crossOffset, mainOffset, size);
        pos += slots[i] + _spacing;
    }
}

}  // namespace Engine
