/*
 * Fits screen canvases to the window and answers questions about a canvas's place in the tree.
 * UpdateScreenFit stores the scale that scaleFactor reports for canvases not in world space.
 */
#include "engine/ui/Canvas.h"
#include "engine/core/Cast.h"

#include <cmath>

#include "engine/core/EnabledList.h"
#include "engine/platform/Screen.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

AQ_REGISTER_COMPONENT(Canvas)

void Canvas::OnEnable() {
    EnabledList<Canvas>::Add(this);
    // Rectangles made under it while it was off were placed by no refresh.
    placeWhole_ = true;
}
void Canvas::OnDisable() {
    EnabledList<Canvas>::Remove(this);
}

float Canvas::scaleFactor() const {
    return _renderMode == RenderMode::WorldSpace ? 1.0f : scaleFactor_;
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, and a disabled Canvas component above still counts.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

RectTransform* Canvas::rectTransform() const {
    return FastCast<RectTransform>(transform());
}

void Canvas::UpdateScreenFit(Vector2 reference, float match) {
    if (_referenceResolution.x > 0 && _referenceResolution.y > 0) reference = _referenceResolution;
    // Zero is a real setting (match width), so only negative values keep the project's.
    if (_matchWidthOrHeight >= 0) match = _matchWidthOrHeight;
    float w = float(Screen::width()), h = float(Screen::height());
    float logW = std::log2(w / std::max(reference.x, 1.0f)),
          logH = std::log2(h / std::max(reference.y, 1.0f));
    float m = std::min(std::max(match, 0.0f), 1.0f);
    // Blending logarithms makes opposite ratios cancel: width 2x, height 0.5x and match 0.5 give
    // scale 1, where a plain average would give 1.25.
    scaleFactor_ = std::exp2(logW + (logH - logW) * m);
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // The UI places every rectangle again after this; a pivot set anew would place them all twice.
    if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
    // Size times scale equals the window: 1080 pixels at scale 1.5 is 720 units.
    rt->SetRootSize({w / scaleFactor_, h / scaleFactor_});
    if (rt->localScale() != Vector3(scaleFactor_)) rt->SetLocalScale(Vector3(scaleFactor_));
    Vector3 centre(w * 0.5f, h * 0.5f, 0.0f);
    if (rt->position() != centre) rt->SetPosition(centre);
}

}  // namespace Engine
