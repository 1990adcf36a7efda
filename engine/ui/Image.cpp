/*
 * Turns the image's settings into quads and triangles. Populate handles the sliced form first and
 * returns, so the aspect setting affects only the other forms. It then shrinks the rectangle if
 * the aspect is to be kept, draws a full quad where no partial fill applies, and otherwise cuts
 * the rectangle by fill method. Partial fills cut the texture along with the shape, so the picture
 * is uncovered and not squeezed.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteLibrary.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

AQ_REGISTER_COMPONENT(Image)

namespace {

/// Where the ray from `c` at `angle` (radians) leaves the rectangle.
Vector2 EdgePoint(Vector2 c, float angle, const Rect& r) {
    Vector2 d(std::cos(angle), std::sin(angle));
    // Takes the nearest side the ray is heading for. The 1e-7 limits drop components that are mere
    // rounding noise: on a ray running along an edge from a corner, such a component could give
    // distance 0 and collapse the point onto the corner.
    float t = 1e30f;
    if (d.x > 1e-7f) t = std::min(t, (r.x + r.width - c.x) / d.x);
    if (d.x < -1e-7f) t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > 1e-7f) t = std::min(t, (r.y + r.height - c.y) / d.y);
    if (d.y < -1e-7f) t = std::min(t, (r.y - c.y) / d.y);
    if (t > 1e29f) t = 0;
    return c + d * t;
}

}  // namespace

void Image::SetFillAmount(float amount) {
    _fillAmount = std::isnan(amount) ? 0.0f : Math::Clamp01(amount);
}

void Image::SetNativeSize() {
    // A sprite that is not found leaves the rectangle as it was.
    if (const Sprite* s = SpriteLibrary::FindCurrent(_sprite)) rectTransform()->SetSizeDelta(s->size);
}

void Image::Populate(UIMesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    const Sprite* sprite = SpriteLibrary::FindCurrent(_sprite);
    Vector4 uv = SpriteLibrary::RegionOf(sprite).uv;
    Color c = DrawColor();
    Vector2 min(r.x, r.y), max(r.x + r.width, r.y + r.height);

    if (_type == ImageType::Sliced && sprite && sprite->border > 0) {
        float b = sprite->border * _pixelsPerUnitMultiplier;
        // Opposite borders may not overlap: a border of 30 in a rectangle 40 wide becomes 20 on
        // each side. The middle column then has no width and is skipped in the loop. The texture's
        // share of the border stays the same, so the corners are squeezed, not cropped.
        float bx = std::min(b, r.width * 0.5f), by = std::min(b, r.height * 0.5f);
        float ub = (uv.z - uv.x) * (sprite->border / sprite->size.x);
        float vb = (uv.w - uv.y) * (sprite->border / sprite->size.y);
        float xs[4] = {min.x, min.x + bx, max.x - bx, max.x};
        float ys[4] = {min.y, min.y + by, max.y - by, max.y};
        float us[4] = {uv.x, uv.x + ub, uv.z - ub, uv.z};
        float vs[4] = {uv.w, uv.w - vb, uv.y + vb, uv.y};  // bottom to top
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                mesh.Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1], us[i + 1], vs[j]}, c);
            }
        return;
    }
    if (_preserveAspect && sprite) {
        float aspect = sprite->size.x / sprite->size.y;
        Vector2 size(r.width, r.height);
        // Shrinks the side that is too long: a square sprite in 200x100 is drawn 100x100, centred.
        if (size.x / std::max(size.y, 1e-6f) > aspect)
            size.x = size.y * aspect;
        else
            size.y = size.x / aspect;
        Vector2 centre = (min + max) * 0.5f;
        min = centre - size * 0.5f;
        max = centre + size * 0.5f;
        // The fills and uvAt below measure from `r`, so it has to follow the shrunken box.
        r = {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    if (_type != ImageType::Filled || _fillAmount >= 1.0f) {
        mesh.Quad(min, max, uv, c);
        return;
    }
    if (_fillAmount <= 0) return;
    auto uvAt = [&](Vector2 p) {
        float tx = r.width > 0 ? (p.x - r.x) / r.width : 0, ty = r.height > 0 ? (p.y - r.y) / r.height : 0;
        // The rectangle's bottom maps to uv.w and its top to uv.y, so v runs against y.
        return Vector2(uv.x + (uv.z - uv.x) * tx, uv.w + (uv.y - uv.w) * ty);
    };
    float f = _fillAmount;
    switch (_fillMethod) {
        case FillMethod::Horizontal: {
            float w = r.width * f;
            // At 0.25 of a width of 200, origin 1 draws the last 50 units; other origins draw the
            // first 50.
            Vector2 a = _fillOrigin == 1 ? Vector2(max.x - w, min.y) : min;
            Vector2 b = _fillOrigin == 1 ? max : Vector2(min.x + w, max.y);
            Vector2 ua = uvAt(a), ub = uvAt(b);
            mesh.Quad(a, b, {ua.x, ub.y, ub.x, ua.y}, c);
            return;
        }
        case FillMethod::Vertical: {
            float h = r.height * f;
            Vector2 a = _fillOrigin == 1 ? Vector2(min.x, max.y - h) : min;
            Vector2 b = _fillOrigin == 1 ? max : Vector2(max.x, min.y + h);
            Vector2 ua = uvAt(a), ub = uvAt(b);
            mesh.Quad(a, b, {ua.x, ub.y, ub.x, ua.y}, c);
            return;
        }
        default:
            break;
    }
    // Radial fills: a fan from the centre, broken at the rectangle's corners so every edge is exact.
    const float pi = Math::Pi;
    Vector2 centre;
    float start = 0, sweep = 0;
    // Brings any stored origin into 0..3, negative ones too: -1 becomes 3.
    int o = ((_fillOrigin % 4) + 4) % 4;
    if (_fillMethod == FillMethod::Radial360) {
        centre = (min + max) * 0.5f;
        const float starts[4] = {-pi / 2, 0, pi / 2, pi};
        start = starts[o];
        sweep = 2 * pi * f;
    } else if (_fillMethod == FillMethod::Radial180) {
        const Vector2 centres[4] = {{(min.x + max.x) / 2, min.y},
                                    {min.x, (min.y + max.y) / 2},
                                    {(min.x + max.x) / 2, max.y},
                                    {max.x, (min.y + max.y) / 2}};
        const float inward[4] = {pi / 2, 0, -pi / 2, pi};
        centre = centres[o];
        // Starts along the edge, a quarter turn from the inward direction. For origin 0 clockwise
        // that is pi, and a full sweep passes over the top to 0.
        start = inward[o] + (_fillClockwise ? pi / 2 : -pi / 2);
        sweep = pi * f;
    } else {
        const Vector2 corners[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
        const float inward[4] = {pi / 4, -pi / 4, -3 * pi / 4, 3 * pi / 4};
        centre = corners[o];
        start = inward[o] + (_fillClockwise ? pi / 4 : -pi / 4);
        sweep = pi / 2 * f;
    }
    float dir = _fillClockwise ? -1.0f : 1.0f;
    std::vector<float> breaks{0.0f};
    Vector2 cornerPoints[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
    for (Vector2 k : cornerPoints) {
        Vector2 d = k - centre;
        // In a Radial90 fill the centre is itself a corner and has no direction.
        if (glm::length(d) < 1e-4f) continue;
        float a = std::atan2(d.y, d.x);
        // The corner's angle from the start, measured along the sweep. Adding 4 pi keeps fmod's
        // input positive, so the result lies within one turn.
        float rel = std::fmod((a - start) * dir + 4 * pi, 2 * pi);
        // Corners at either end of the sweep are left out, as they would only add empty triangles.
        // A square filled half from the bottom, clockwise, gets breaks at 0, pi/4, 3pi/4 and pi,
        // hence three triangles.
        if (rel > 1e-5f && rel < sweep - 1e-5f) breaks.push_back(rel);
    }
    breaks.push_back(sweep);
    // The corners were visited in a fixed order, not in the order the sweep meets them.
    std::sort(breaks.begin(), breaks.end());
    for (size_t i = 0; i + 1 < breaks.size(); ++i) {
        Vector2 a = EdgePoint(centre, start + dir * breaks[i], r);
        Vector2 b = EdgePoint(centre, start + dir * breaks[i + 1], r);
        mesh.Triangle(centre, a, b, uvAt(centre), uvAt(a), uvAt(b), c);
    }
}

}  // namespace Engine
