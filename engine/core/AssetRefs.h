#pragma once
#include <string>

namespace Engine {

/// A sprite named in content/sprites (a procedural shape or a font glyph); empty = none.
struct SpriteRef {
    std::string name;
    bool empty() const { return name.empty(); }
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const SpriteRef&) const = default;
};

/// A sound named in content/sounds (synthesized from its recipe at start); empty = none.
struct AudioClipRef {
    std::string name;
    bool empty() const { return name.empty(); }
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const AudioClipRef&) const = default;
};

}  // namespace Engine
