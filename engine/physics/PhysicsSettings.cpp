#include "engine/physics/PhysicsSettings.h"

#include <cstdio>

#include "engine/core/Exceptions.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Codec.h"
#include "engine/serialize/Json.h"

namespace Engine {

bool PhysicsSettings::LayersMeet(int a, int b) const {
    if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count) return false;
    return (collisionMatrix[size_t(a)] >> b) & 1u;
}

void PhysicsSettings::SetLayersMeet(int a, int b, bool meet) {
    if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count) return;
    auto set = [&](int row, int column) {
        if (meet)
            collisionMatrix[size_t(row)] |= 1u << column;
        else
            collisionMatrix[size_t(row)] &= ~(1u << column);
    };
    set(a, b);
    set(b, a);
}

PhysicsSettings PhysicsSettings::Load(Runtime& runtime) {
    const std::string file = "settings/physics.json";
    AssetDatabase* db = runtime.Get<AssetDatabase>();
    if (db && db->Exists(file)) return Read(db->LoadJson(file), file);
    Layers::ResetToDefaults();
    return PhysicsSettings();
}

PhysicsSettings PhysicsSettings::Read(const Json& j, const std::string& file) {
    Layers::ResetToDefaults();
    PhysicsSettings settings;
    Serial::ReadContext ctx(file);
    if (!j.is_object()) ctx.Fail("expected an object");
    // Layer names first: the matrix refers to them, wherever the file lists it.
    for (int pass = 0; pass < 2; ++pass)
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (Serial::IsCommentKey(key) || (key == "layers") != (pass == 0)) continue;
            Serial::ReadContext::Scope scope(ctx, key);
            if (key == "layers") {
                if (!it->is_object()) ctx.Fail("expected an object of layer numbers to names");
                for (auto l = it->begin(); l != it->end(); ++l) {
                    if (Serial::IsCommentKey(l.key())) continue;
                    Serial::ReadContext::Scope entry(ctx, l.key());
                    int index = -1;
                    try {
                        size_t used = 0;
                        index = std::stoi(l.key(), &used);
                        if (used != l.key().size()) index = -1;
                    } catch (const std::exception&) {
                    }
                    if (index < 0 || index >= Layers::Count) ctx.Fail("expected a layer number from 0 to 31");
                    if (!l->is_string() || l->get<std::string>().empty()) ctx.Fail("expected a layer name");
                    std::string name = l->get<std::string>();
                    int taken = Layers::NameToLayer(name);
                    if (taken >= 0 && taken != index)
                        ctx.Fail("layer " + std::to_string(taken) + " is already named '" + name + "'");
                    Layers::SetName(index, name);
                }
            } else if (key == "collisions") {
                if (!it->is_object()) ctx.Fail("expected an object of layer names to lists of layer names");
                std::array<uint32_t, Layers::Count> allowed;
                allowed.fill(0xFFFFFFFFu);
                for (auto row = it->begin(); row != it->end(); ++row) {
                    if (Serial::IsCommentKey(row.key())) continue;
                    Serial::ReadContext::Scope entry(ctx, row.key());
                    int layer = Layers::NameToLayer(row.key());
                    if (layer < 0) ctx.Fail("no layer is named '" + row.key() + "'");
                    if (!row->is_array()) ctx.Fail("expected a list of layer names");
                    uint32_t bits = 0;
                    for (size_t i = 0; i < row->size(); ++i) {
                        Serial::ReadContext::Scope item(ctx, i);
                        const Json& name = (*row)[i];
                        if (!name.is_string()) ctx.Fail("expected a layer name");
                        int other = Layers::NameToLayer(name.get<std::string>());
                        if (other < 0) ctx.Fail("no layer is named '" + name.get<std::string>() + "'");
                        bits |= 1u << other;
                    }
                    allowed[size_t(layer)] = bits;
                }
                for (int a = 0; a < Layers::Count; ++a)
                    for (int b = 0; b < Layers::Count; ++b)
                        settings.SetLayersMeet(
                            a, b, ((allowed[size_t(a)] >> b) & 1u) && ((allowed[size_t(b)] >> a) & 1u));
            } else if (key == "gravity") {
                Serial::Read(*it, settings.gravity, ctx);
                // Bodies integrate it every step; past this they leave the world within a frame.
                if (float length = glm::length(settings.gravity); !(length <= MaxGravity)) {
                    char found[32];
                    std::snprintf(found, sizeof found, "%g", double(length));
                    ctx.Fail(std::string("expected a gravity of at most 1000 m/s² (its length), found ") +
                             found);
                }
            } else {
                ctx.Fail("unknown setting (expected layers, collisions or gravity)");
            }
        }
    return settings;
}

}  // namespace Engine
