#pragma once
// Rect fields in content: [x, y, width, height].
#include "engine/core/Math.h"
#include "engine/serialize/Codec.h"

namespace Engine::Serial {

template <>
struct Codec<Rect> {
    static void Read(const Json& j, Rect& out, ReadContext& ctx) {
        float f[4] = {0, 0, 0, 0};
        size_t count = 0;
        ReadFloats(j, f, 4, 4, count, ctx);
        out = {f[0], f[1], f[2], f[3]};
    }
    static Json Write(const Rect& r, WriteContext&) { return Json::array({r.x, r.y, r.width, r.height}); }
};

}  // namespace Engine::Serial
