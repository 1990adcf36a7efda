/*
 * Reads the screen-fit settings from content over built-in defaults, so a document needs to name
 * only what it changes. Load chooses between the file and plain defaults; Read parses the entries,
 * then checks the ranges of the result.
 */
#include "engine/ui/UISettings.h"

#include "engine/core/Runtime.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Codec.h"

namespace Engine {

UISettings UISettings::Load(Runtime& runtime) {
    const std::string file = "settings/ui.json";
    AssetDatabase* db = runtime.Get<AssetDatabase>();
    if (db && db->Exists(file)) return Read(db->LoadJson(file), file);
    return UISettings();
}

UISettings UISettings::Read(const Json& j, const std::string& file) {
    UISettings s;
    Serial::ReadContext ctx(file);
    if (!j.is_object()) ctx.Fail("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Puts the key into the error context while its value is read, so a failure names the
        // entry.
        Serial::ReadContext::Scope scope(ctx, it.key());
        if (it.key() == "referenceResolution")
            Serial::Read(*it, s.referenceResolution, ctx);
        else if (it.key() == "matchWidthOrHeight")
            Serial::Read(*it, s.matchWidthOrHeight, ctx);
        else if (!Serial::IsCommentKey(it.key()))
            ctx.Fail("unknown setting");
    }
    const Vector2 r = s.referenceResolution;
    // Written as a negation so that NaN, which fails every comparison, is refused as well.
    if (!(r.x >= 1 && r.y >= 1 && r.x <= MaxResolution && r.y <= MaxResolution))
        ctx.FailAt("/referenceResolution", "expected a width and a height from 1 to 16384");
    if (!(s.matchWidthOrHeight >= 0 && s.matchWidthOrHeight <= 1))
        ctx.FailAt("/matchWidthOrHeight", "expected a value from 0 (width) to 1 (height)");
    return s;
}

}  // namespace Engine
