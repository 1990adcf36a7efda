#pragma once
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/core/Runtime.h"
#include "engine/render/Bitmap.h"
#include "engine/render/SpriteRecipe.h"

namespace Engine {

/// A named picture made from a recipe.
struct Sprite {
    std::string name;
    std::string key;  ///< identity of the recipe (equal recipes share pixels)
    SpriteRecipe recipe;
    Vector2 size{0.0f};         ///< pixels
    float border = 0;           ///< nine-slice border, pixels
    float pixelsPerUnit = 100;  ///< world size of sprite renderers: pixels per metre
    bool tiles = false;         ///< a pattern meant to repeat (material textures)
};

/// The sprites of content/sprites/*.json by name, read on first use. Headless runs only read the
/// recipes (sizes for layout); pixels are made when something is drawn.
class SpriteLibrary : public Subsystem {
public:
    explicit SpriteLibrary(Runtime& runtime);
    static SpriteLibrary* Current();

    /// The sprite with this name; null (and one warning per name) when none is defined.
    const Sprite* Find(const std::string& name);
    /// Adds or replaces a sprite from code (tests, tools).
    const Sprite& Define(const std::string& name, const SpriteRecipe& recipe);
    /// The pixels of a sprite.
    static Bitmap Rasterize(const SpriteRecipe& recipe);

private:
    void LoadAll();
    bool loaded_ = false;
    std::unordered_map<std::string, Sprite> sprites_;
    std::set<std::string> warned_;
};

}  // namespace Engine
