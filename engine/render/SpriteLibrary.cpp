/*
 * Reads sprite recipes from the asset database, keeps them as sprites by name, and hands out where
 * their pixels sit in the shared atlas. The first look-up or Define runs LoadAll, which checks the
 * recipes before storing them. Pixels wait until RegionOf is asked for a sprite. A SpriteRef
 * remembers its last result with the library's generation, which Define renews so that older
 * results are looked up again.
 */
#include "engine/render/SpriteLibrary.h"

#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Codec.h"

namespace Engine {

static SubsystemRegistrar<SpriteLibrary> registrar(FrameOrder::Sprites);

namespace {
Sprite MakeSprite(const std::string& name, const SpriteRecipe& r, const std::string& key) {
    Sprite s;
    s.name = name;
    s.key = key;
    s.recipe = r;
    s.size = glm::max(r.size, Vector2(1.0f));
    s.border = std::max(r.border, 0.0f);
    s.tiles = r.pattern != SpritePattern::None;
    return s;
}
std::string KeyOf(const SpriteRecipe& r) {
    Serial::WriteContext ctx;
    return "sprite:" + Serial::Write(r, ctx).dump();
}
}  // namespace

SpriteLibrary::SpriteLibrary(Runtime&) {}

SpriteLibrary* SpriteLibrary::Current() {
    return Runtime::Exists() ? Runtime::Current().Get<SpriteLibrary>() : nullptr;
}

namespace {

/// A recipe and each of its layers draw within bounds: a picture of 1 to 1024 pixels a side, a star of
/// at most 360 points, a pattern of at most 1024 cells across, a layer's centre within 4096 pixels.
void CheckRecipe(const SpriteRecipe& r, Serial::ReadContext& ctx) {
    if (r.size.x < 1 || r.size.y < 1 || r.size.x > 1024 || r.size.y > 1024)
        ctx.Fail("size must be 1 to 1024 pixels on each side");
    auto failAt = [&ctx](const char* field, const std::string& message) {
        Serial::ReadContext::Scope scope(ctx, field);
        ctx.Fail(message);
    };
    if (r.points > 360) failAt("points", "a star has at most 360 points, found " + std::to_string(r.points));
    if (r.cells > 1024)
        failAt("cells", "a pattern has at most 1024 cells across, found " + std::to_string(r.cells));
    // Written as a negated <= so that NaN, for which <= is false, is refused along with values
    // that are too large.
    if (!(std::fabs(r.offset.x) <= 4096 && std::fabs(r.offset.y) <= 4096))
        failAt("offset", "a layer's centre lies within 4096 pixels of the sprite's");
    for (size_t i = 0; i < r.layers.size(); ++i) {
        Serial::ReadContext::Scope layers(ctx, "layers"), at(ctx, i);
        CheckRecipe(r.layers[i], ctx);
    }
}

}  // namespace

void SpriteLibrary::LoadAll() {
    // Set before the work, so a run without a database, or one that stops at a bad recipe, is not
    // read again by the next Find.
    loaded_ = true;
    auto* db = Runtime::Current().Get<AssetDatabase>();
    if (!db) return;
    for (const std::string& path : db->List("sprites")) {
        const Json& j = db->LoadJson(path);
        Serial::ReadContext ctx(path);
        if (!j.is_object()) ctx.Fail("expected an object of sprite recipes by name");
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (Serial::IsCommentKey(it.key())) continue;
            Serial::ReadContext::Scope scope(ctx, it.key());
            SpriteRecipe r;
            Serial::Read(*it, r, ctx);
            if (r.shape == SpriteShape::None && r.pattern == SpritePattern::None && r.glyph.empty() &&
                r.layers.empty())
                ctx.Fail("a sprite needs a shape, a pattern, a glyph or layers");
            CheckRecipe(r, ctx);
            if (sprites_.count(it.key())) ctx.Fail("a sprite named '" + it.key() + "' is defined twice");
            sprites_[it.key()] = MakeSprite(it.key(), r, KeyOf(r));
        }
    }
}

const Sprite* SpriteLibrary::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    if (!loaded_) LoadAll();
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return &it->second;
    if (warned_.insert(name).second) Log::Warning("No sprite is named '{0}' (content/sprites)", name);
    return nullptr;
}

// The generation is compared before the remembered pointer is followed, because an earlier library
// may have freed that sprite. The name is compared too, as the ref may have been given another
// since.
const Sprite* SpriteLibrary::Find(const SpriteRef& ref) {
    // A memory from this library state still names the sprite: a short compare instead of a hash
    // look-up. Names that find nothing are looked up again (and warned about once).
    if (ref.foundIn == generation_ && ref.found && ref.found->name == ref.name) return ref.found;
    ref.found = Find(ref.name);
    ref.foundIn = generation_;
    return ref.found;
}

const Sprite* SpriteLibrary::FindCurrent(const SpriteRef& ref) {
    if (ref.empty()) return nullptr;
    SpriteLibrary* lib = Current();
    return lib ? lib->Find(ref) : nullptr;
}

const Sprite& SpriteLibrary::Define(const std::string& name, const SpriteRecipe& recipe) {
    // Loading comes first: a sprite defined before the files were read would clash with one of the
    // same name there and fail as defined twice.
    if (!loaded_) LoadAll();
    generation_ = NextGeneration();
    // Replacing keeps the map element's address but clears its region, so the next RegionOf asks
    // for the new recipe's key.
    return sprites_[name] = MakeSprite(name, recipe, KeyOf(recipe));
}

const Atlas::Region& SpriteLibrary::RegionOf(const Sprite* sprite) {
    Atlas& atlas = Atlas::Shared();
    if (!sprite) return atlas.White();
    // Kept on the sprite, so the key is searched for once; this relies on the atlas leaving its
    // regions where they are.
    if (!sprite->region)
        sprite->region = &atlas.Find(sprite->key, [sprite] { return Rasterize(sprite->recipe); });
    return *sprite->region;
}

// One counter serves all libraries, so a new one cannot repeat a number: the first takes 1, a
// Define makes it 2, and a library created next takes 3.
uint64_t SpriteLibrary::NextGeneration() {
    static uint64_t generation = 0;
    return ++generation;
}

}  // namespace Engine
