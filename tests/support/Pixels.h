#pragma once
// Reading offscreen screenshots: a fixture that draws at the game's window size, and a count of the
// pixels around a screen point that pass a test.
#include "engine/render/Bitmap.h"
#include "support/EngineFixture.h"

namespace AqTest {

/// Renders offscreen at 540 x 960, the game's default window.
class OffscreenTest : public EngineTest {
protected:
    void Configure(Engine::RuntimeOptions& o) const override {
        o.offscreen = true;
        o.windowWidth = 540;
        o.windowHeight = 960;
    }
};

/// Pixels in the square of half-width `half` around (cx, cy), from the bottom-left, that pass `test`.
template <class F>
int CountPixels(const Engine::Bitmap& img, float cx, float cy, int half, F&& test) {
    int n = 0;
    for (int y = int(cy) - half; y <= int(cy) + half; ++y)
        for (int x = int(cx) - half; x <= int(cx) + half; ++x)
            if (x >= 0 && y >= 0 && x < img.width && y < img.height && test(img.PixelFromBottom(x, y))) ++n;
    return n;
}

}  // namespace AqTest
