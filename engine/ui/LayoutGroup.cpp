/*
 * Keeps enabled groups in a shared list and gives derived groups their two tools: LayoutChildren
 * to collect and Place to position. The collected list is one buffer per group, so the next call
 * overwrites it.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void LayoutGroup::OnEnable() {
    EnabledList<LayoutGroup>::Add(this);
}
void LayoutGroup::OnDisable() {
    EnabledList<LayoutGroup>::Remove(this);
}

RectTransform* LayoutGroup::rectTransform() const {
    return FastCast<RectTransform>(transform());
}

const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() {
    std::vector<RectTransform*>& out = children_;
    out.clear();
    for (Transform* t : transform()->children()) {
        auto* r = FastCast<RectTransform>(t);
        if (!r || !t->gameObject()->activeSelf()) continue;
        if (auto* e = t->gameObject()->GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout())
            continue;
        out.push_back(r);
    }
    return out;
}

void LayoutGroup::Place(RectTransform* child, float left, float top, Vector2 size) {
    // Each setter is called only on a difference, so repeating an unchanged layout writes nothing.
    if (child->anchorMin() != Vector2(0, 1) || child->anchorMax() != Vector2(0, 1))
        child->SetAnchors({0, 1}, {0, 1});
    if (child->sizeDelta() != size) child->SetSizeDelta(size);
    // Positions count upward from the top-left anchor, so down is negative: top 10, height 40 and
    // pivot 0.5 give y = -30.
    Vector2 p(left + size.x * child->pivot().x, -(top + size.y * (1.0f - child->pivot().y)));
    if (child->anchoredPosition() != p) child->SetAnchoredPosition(p);
}

}  // namespace Engine
