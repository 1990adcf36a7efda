#pragma once
#include <cstdint>
#include <string>

namespace Engine {

struct Sprite;

/// A sprite named in content/sprites (a procedural shape or a font glyph); empty = none.
struct SpriteRef {
    std::string name;
    bool empty() const { return name.empty(); }
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const SpriteRef& other) const { return name == other.name; }

    // Not part of the value: what SpriteLibrary::Find(const SpriteRef&) found for `name`, checked
    // against the library's generation and the name before use (the renderer draws the same names
    // every frame).
    mutable const Sprite* found = nullptr;
    mutable uint64_t foundIn = 0;
};

/// A sound named in content/sounds (synthesized from its recipe at start); empty = none.
struct AudioClipRef {
    std::string name;
    bool empty() const { return name.empty(); }
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const AudioClipRef&) const = default;
};

}  // namespace Engine
