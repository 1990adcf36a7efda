#pragma once

namespace Engine {

/// Size of the game's screen (the window's drawable area, or the configured size when headless).
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    /// Engine-internal: the display sets it at start and on every resize; tests may too.
    static void SetSize(int width, int height);

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
};

}  // namespace Engine
