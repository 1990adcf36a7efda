/*
 * Stores the screen size, keeping both sides at least 1.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace Engine {

void Screen::SetSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

}  // namespace Engine
