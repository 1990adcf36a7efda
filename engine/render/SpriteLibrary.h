#pragma once
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/core/AssetRefs.h"
#include "engine/core/Runtime.h"
#include "engine/render/Atlas.h"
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
    /// Its place in the shared atlas, once something drew it there (see SpriteLibrary::RegionOf).
    mutable const Atlas::Region* region = nullptr;
};

/// The sprites of content/sprites/*.json by name, read on first use. Headless runs only read the
/// recipes (sizes for layout); pixels are made when something is drawn.
class SpriteLibrary : public Subsystem {
public:
    explicit SpriteLibrary(Runtime& runtime);
    static SpriteLibrary* Current();

    /// The sprite with this name; null (and one warning per name) when none is defined.
    const Sprite* Find(const std::string& name);
    /// The same, remembered in `ref` while the library and the name stay, so a name drawn every frame
    /// is looked up once.
    const Sprite* Find(const SpriteRef& ref);
    /// Find on the current library; null without one.
    static const Sprite* FindCurrent(const SpriteRef& ref);
    /// Adds or replaces a sprite from code (tests, tools).
    const Sprite& Define(const std::string& name, const SpriteRecipe& recipe);
    /// The pixels of a sprite.
    static Bitmap Rasterize(const SpriteRecipe& recipe);
    /// Where the sprite sits in the shared atlas, rasterized there on first use; the white square for
    /// null.
    static const Atlas::Region& RegionOf(const Sprite* sprite);

private:
    void LoadAll();
    /// Changes whenever a library starts or a sprite is defined, so what a SpriteRef remembers of an
    /// earlier state (perhaps a freed sprite) is looked up again. Never 0.
    static uint64_t NextGeneration();
    uint64_t generation_ = NextGeneration();
    bool loaded_ = false;
    std::unordered_map<std::string, Sprite> sprites_;
    std::set<std::string> warned_;
};

}  // namespace Engine
