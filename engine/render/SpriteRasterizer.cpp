// Pixels of sprite recipes: shapes as anti-aliased distance fields, glyphs from the font, patterns.
#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/SpriteLibrary.h"

namespace Engine {

namespace {

using Poly = std::vector<Vector2>;

// Signed distance to a box centred on the origin, negative inside. With half (10, 5), p (13, 9)
// overshoots by (3, 4) and gives 5; the centre gives -5, the way to the nearest side.
float BoxDistance(Vector2 p, Vector2 half) {
    Vector2 d = glm::abs(p) - half;
    return glm::length(glm::max(d, Vector2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}

// Signed distance to an outline: the nearest edge gives the size, and the number of edges crossed
// by a ray to the right gives the sign, so concave shapes work in either winding. Starting j at
// the last corner closes the outline.
float PolygonDistance(Vector2 p, const Poly& poly) {
    float best = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vector2 a = poly[j], b = poly[i];
        Vector2 e = b - a, w = p - a;
        float t = Math::Clamp01(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-9f));
        best = std::min(best, glm::length(w - e * t));
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside ? -best : best;
}

Poly RegularPolygon(int n, float rx, float ry, float startAngle) {
    Poly p;
    for (int i = 0; i < n; ++i) {
        float a = startAngle + 2.0f * Math::Pi * float(i) / float(n);
        p.push_back({std::cos(a) * rx, std::sin(a) * ry});
    }
    return p;
}

// Corners around the centre with y upwards; empty for shapes that ShapeDistance works out by
// formula.
Poly ShapePolygon(const SpriteRecipe& r, Vector2 half) {
    float hw = half.x, hh = half.y;
    switch (r.shape) {
        case SpriteShape::Triangle:
            return {{0, hh}, {-hw, -hh}, {hw, -hh}};
        case SpriteShape::Diamond:
            return {{0, hh}, {-hw, 0}, {0, -hh}, {hw, 0}};
        case SpriteShape::Hexagon:
            return RegularPolygon(6, hw, hh, Math::Pi * 0.5f);
        case SpriteShape::Star: {
            Poly p;
            int n = std::max(r.points, 3);
            for (int i = 0; i < n * 2; ++i) {
                float a = Math::Pi * 0.5f + Math::Pi * float(i) / float(n);
                float k = i % 2 == 0 ? 1.0f : 0.45f;
                p.push_back({std::cos(a) * hw * k, std::sin(a) * hh * k});
            }
            return p;
        }
        case SpriteShape::Arrow: {
            float shaft = std::min(r.thickness, hw) * 0.5f;
            float neck = hh * 0.1f;
            return {{0, hh},      {-hw, neck},   {-shaft, neck}, {-shaft, -hh},
                    {shaft, -hh}, {shaft, neck}, {hw, neck}};
        }
        case SpriteShape::Cross: {
            float t = std::min(r.thickness, std::min(hw, hh)) * 0.5f;
            return {{-t, hh}, {t, hh},   {t, t},   {hw, t},   {hw, -t}, {t, -t},
                    {t, -hh}, {-t, -hh}, {-t, -t}, {-hw, -t}, {-hw, t}, {-t, t}};
        }
        case SpriteShape::Heart: {
            Poly p;
            for (int i = 0; i < 72; ++i) {
                float t = 2.0f * Math::Pi * float(i) / 72.0f;
                float x = 16.0f * std::pow(std::sin(t), 3.0f);
                float y =
                    13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
                // The curve spans about -17 to 12 in y and -16 to 16 in x, so the shift by 2.5
                // centres it and the divisors keep it just inside the half size.
                p.push_back({x / 17.0f * hw, (y + 2.5f) / 15.5f * hh});
            }
            return p;
        }
        default:
            return {};
    }
}

float ShapeDistance(const SpriteRecipe& r, Vector2 p, Vector2 half, const Poly& poly) {
    float m = std::min(half.x, half.y);
    switch (r.shape) {
        case SpriteShape::Rect:
            return BoxDistance(p, half);
        case SpriteShape::RoundedRect: {
            float radius = Math::Clamp(r.radius, 0.0f, m);
            // Shrinking the box by the radius and growing the result by it rounds the corners:
            // half (50, 20) with radius 8 measures a (42, 12) box and takes 8 off.
            return BoxDistance(p, half - Vector2(radius)) - radius;
        }
        case SpriteShape::Capsule:
            return BoxDistance(p, half - Vector2(m)) - m;
        case SpriteShape::Circle:
            // Scaling turns the ellipse into a circle of radius m, so distances along the longer
            // axis shrink to the shorter one's scale: with half (40, 20), p (50, 0) gives 5.
            return glm::length(p / half * m) - m;
        case SpriteShape::Ring: {
            float t = Math::Clamp(r.thickness, 1.0f, m);
            return std::fabs(glm::length(p / half * m) - (m - t * 0.5f)) - t * 0.5f;
        }
        default:
            return poly.empty() ? 1.0f : PolygonDistance(p, poly);
    }
}

Color Mix(const Color& a, const Color& b, float t) {
    return Color::Lerp(a, b, t);
}
Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void Put(Bitmap& img, int x, int y, const Color& c) {
    uint8_t* p = img.At(x, y);
    p[0] = uint8_t(Math::Clamp01(c.r) * 255.0f + 0.5f);
    p[1] = uint8_t(Math::Clamp01(c.g) * 255.0f + 0.5f);
    p[2] = uint8_t(Math::Clamp01(c.b) * 255.0f + 0.5f);
    p[3] = uint8_t(Math::Clamp01(c.a) * 255.0f + 0.5f);
}

// Repeatable value from 0 to 1 for a lattice point; the unsigned arithmetic wraps on overflow by
// definition.
float Hash(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFFFF) / float(0xFFFFFF);
}

// Smoothly blends the hashes of the four lattice points around (x, y). Indices wrap at period,
// which must be at least 1, so opposite edges meet without a seam: with period 4, index 4 reads 0
// and -1 reads 3.
float ValueNoise(float x, float y, int period, int seed) {
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - float(x0), fy = y - float(y0);
    auto at = [&](int i, int j) {
        return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

Bitmap Pattern(const SpriteRecipe& r, int w, int h) {
    Bitmap img(w, h);
    Color c0 = r.colors.size() > 0 ? r.colors[0] : Color::White();
    Color c1 = r.colors.size() > 1 ? r.colors[1] : Color(0.8f, 0.8f, 0.8f, 1.0f);
    int cells = std::max(r.cells, 1);
    float cw = float(w) / float(cells), ch = float(h) / float(cells);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            Color c = c0;
            switch (r.pattern) {
                case SpritePattern::Checker:
                    c = ((int(fx / cw) + int(fy / ch)) % 2) ? c1 : c0;
                    break;
                case SpritePattern::Stripes:
                    c = (int(fy / ch) % 2) ? c1 : c0;
                    break;
                case SpritePattern::Grid: {
                    float gx = std::fmod(fx, cw), gy = std::fmod(fy, ch);
                    float t = r.thickness * 0.5f;
                    // Half the thickness lies on each side of a cell border, so neighbouring
                    // cells, and neighbouring repeats of the picture, complete each other's lines.
                    bool line = gx < t || gx > cw - t || gy < t || gy > ch - t;
                    c = line ? c1 : c0;
                    break;
                }
                case SpritePattern::Noise: {
                    // The weights add up to 1, keeping n within 0 to 1. The finer layer doubles
                    // both frequency and period, so it repeats at the same picture edge.
                    float n = ValueNoise(fx / cw, fy / ch, cells, r.seed) * 0.65f +
                              ValueNoise(fx / cw * 2, fy / ch * 2, cells * 2, r.seed + 7) * 0.35f;
                    c = Mix(c0, c1, n);
                    break;
                }
                case SpritePattern::Dots: {
                    Vector2 local(std::fmod(fx, cw) - cw * 0.5f, std::fmod(fy, ch) - ch * 0.5f);
                    float radius = r.radius > 0 ? r.radius : std::min(cw, ch) * 0.25f;
                    // Fades over one pixel: with radius 4, a distance of 3.5 gives full c1, 4
                    // gives half, and 4.5 gives c0.
                    c = Mix(c0, c1, Math::Clamp01(radius + 0.5f - glm::length(local)));
                    break;
                }
                case SpritePattern::Gradient:
                    c = Mix(c0, c1, fy / float(h));
                    break;
                case SpritePattern::None:
                    break;
            }
            Put(img, x, y, Multiply(c, r.color));
        }
    return img;
}

// Draws only the first character of the recipe's glyph text.
Bitmap Glyph(const SpriteRecipe& r, int w, int h) {
    Bitmap img(w, h);
    size_t i = 0;
    uint32_t cp = DecodeUtf8(r.glyph, i);
    const Font& font = Font::Get(r.bold ? FontStyle::Bold : FontStyle::Normal);
    // Fit the glyph's box into the sprite with a pixel of margin.
    Bitmap g = font.GlyphBitmap(cp, float(std::min(w, h)));
    if (g.empty()) return img;
    float scale = std::min(float(w - 2) / float(g.width), float(h - 2) / float(g.height));
    scale = std::min(scale, 1.0f);
    // Drawn anew at the smaller size instead of shrinking pixels: in a 32 pixel square, a 40 by 30
    // glyph gives 0.75 and is redrawn at 24.
    if (scale < 1.0f) g = font.GlyphBitmap(cp, float(std::min(w, h)) * scale);
    int ox = (w - g.width) / 2, oy = (h - g.height) / 2;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            int tx = x + ox, ty = y + oy;
            if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
            float a = g.At(x, y)[3] / 255.0f;
            Put(img, tx, ty, {r.color.r, r.color.g, r.color.b, r.color.a * a});
        }
    return img;
}

Bitmap Base(const SpriteRecipe& r);

/// `layer` drawn over `img` (straight alpha), its centre at the picture's centre plus its offset.
void DrawOver(Bitmap& img, const Bitmap& layer, Vector2 offset) {
    // Offsets point right and up while rows run down, hence the minus for y: a 32 pixel layer on a
    // 64 pixel picture with offset (4, 8) starts at column 20, row 8.
    int ox = int(std::lround(float(img.width - layer.width) * 0.5f + offset.x));
    int oy = int(std::lround(float(img.height - layer.height) * 0.5f - offset.y));
    for (int y = 0; y < layer.height; ++y)
        for (int x = 0; x < layer.width; ++x) {
            int tx = x + ox, ty = y + oy;
            if (tx < 0 || ty < 0 || tx >= img.width || ty >= img.height) continue;
            const uint8_t* s = layer.At(x, y);
            float sa = s[3] / 255.0f;
            // Also keeps a above 0 for the division below.
            if (sa <= 0) continue;
            uint8_t* d = img.At(tx, ty);
            // Colours are weighted by alpha and divided by the combined one: two half-opaque
            // pixels give 0.75, with the layer's colour counting two thirds.
            float da = d[3] / 255.0f, a = sa + da * (1 - sa);
            for (int k = 0; k < 3; ++k)
                d[k] = uint8_t(
                    Math::Clamp01((s[k] / 255.0f * sa + d[k] / 255.0f * da * (1 - sa)) / a) * 255.0f + 0.5f);
            d[3] = uint8_t(Math::Clamp01(a) * 255.0f + 0.5f);
        }
}

}  // namespace

// Draws the recipe's own picture, then its layers in list order, each made by this same method, so
// layers may nest and clip on their own. The parent applies a layer's offset; the outermost
// recipe's is not used.
Bitmap SpriteLibrary::Rasterize(const SpriteRecipe& r) {
    Bitmap img = Base(r);
    if (r.layers.empty()) return img;
    std::vector<uint8_t> shape;
    // The base's alpha must be copied before the layers change it. Without clip the list stays
    // empty and the last loop does nothing.
    if (r.clip) {
        shape.resize(size_t(img.width) * size_t(img.height));
        for (size_t i = 0; i < shape.size(); ++i) shape[i] = img.pixels[i * 4 + 3];
    }
    for (const SpriteRecipe& layer : r.layers) DrawOver(img, Rasterize(layer), layer.offset);
    // Scales the final alpha by the saved one, rounded: 200 under 128 becomes 100, and where the
    // base was empty nothing shows.
    for (size_t i = 0; i < shape.size(); ++i)
        img.pixels[i * 4 + 3] = uint8_t((int(img.pixels[i * 4 + 3]) * int(shape[i]) + 127) / 255);
    return img;
}

namespace {

// A pattern wins over a glyph, and a glyph over a shape; softness, rotation and outline act on
// shapes only.
Bitmap Base(const SpriteRecipe& r) {
    int w = int(std::lround(std::max(r.size.x, 1.0f))), h = int(std::lround(std::max(r.size.y, 1.0f)));
    if (r.pattern != SpritePattern::None) return Pattern(r, w, h);
    if (!r.glyph.empty()) return Glyph(r, w, h);
    Bitmap img(w, h);
    if (r.shape == SpriteShape::None) return img;  // only its layers
    Vector2 half(float(w) * 0.5f - 1.0f, float(h) * 0.5f - 1.0f);
    float blur = std::max(r.softness, 0.01f);
    // A blurred edge must fade out inside the picture, not be cut by its border.
    if (blur > 1.0f) half -= Vector2(blur * 0.5f);
    // Keeps the half size above 0, since ShapeDistance divides by it.
    half = glm::max(half, Vector2(0.5f));
    Poly poly = ShapePolygon(r, half);
    float soft = std::max(r.softness, 0.01f);
    // Turning the sample point back by the angle turns the shape forward by it, counterclockwise
    // for a positive rotation.
    float cs = std::cos(-r.rotation * Math::Deg2Rad), sn = std::sin(-r.rotation * Math::Deg2Rad);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Vector2 p(float(x) + 0.5f - float(w) * 0.5f, float(h) * 0.5f - (float(y) + 0.5f));
            p = {p.x * cs - p.y * sn, p.x * sn + p.y * cs};
            float d = ShapeDistance(r, p, half, poly);
            // Falls from 1 to 0 across soft pixels centred on the edge; the smallest soft, 0.01,
            // leaves a practically hard edge.
            float coverage = Math::Clamp01(0.5f - d / soft);
            if (coverage <= 0) continue;
            Color fill =
                r.colors.size() >= 2 ? Mix(r.colors[0], r.colors[1], (float(y) + 0.5f) / float(h)) : r.color;
            // The outline grows inwards from the edge: with outline 3 and soft 1, a d of -1 gives
            // outlineColor and -5 gives the fill.
            if (r.outline > 0) fill = Mix(r.outlineColor, fill, Math::Clamp01(0.5f - (d + r.outline) / soft));
            fill.a *= coverage;
            Put(img, x, y, fill);
        }
    return img;
}

}  // namespace

}  // namespace Engine
