#include "engine/serialize/SceneIO.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/internal/RuntimeAccess.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/TypeRegistry.h"

namespace Engine::SceneIO {

using Serial::ReadContext;
using Serial::WriteContext;

namespace {

int g_templateDepth = 0;

struct LifecycleSuspension {
    Runtime& rt;
    bool active = true;
    explicit LifecycleSuspension(Runtime& r) : rt(r) { RuntimeAccess::SuspendLifecycle(rt); }
    void Release() {
        if (active) RuntimeAccess::ResumeLifecycle(rt);
        active = false;
    }
    ~LifecycleSuspension() { Release(); }
};

void ReadLayer(const Json& j, GameObject* g, ReadContext& ctx) {
    ReadContext::Scope s(ctx, "layer");
    if (j.is_number()) {
        int l = 0;
        Serial::Read(j, l, ctx);
        if (l < 0 || l >= Layers::Count) ctx.Fail("layer out of range");
        g->SetLayer(l);
    } else if (j.is_string()) {
        int l = Layers::NameToLayer(j.get<std::string>());
        if (l < 0) ctx.Fail("no layer is named '" + j.get<std::string>() + "'");
        g->SetLayer(l);
    } else {
        ctx.Fail("expected a layer name or number");
    }
}

void ReadTransformPose(const Json& t, Transform* tr, ReadContext& ctx) {
    if (t.contains("position")) {
        ReadContext::Scope s(ctx, "position");
        Vector3 p;
        Serial::Read(t["position"], p, ctx);
        tr->SetLocalPosition(p);
    }
    if (t.contains("rotation")) {
        ReadContext::Scope s(ctx, "rotation");
        Quaternion q;
        Serial::Read(t["rotation"], q, ctx);
        tr->SetLocalRotation(q);
    }
    if (t.contains("scale")) {
        ReadContext::Scope s(ctx, "scale");
        Vector3 sc;
        if (t["scale"].is_number()) {
            float f = 1;
            Serial::Read(t["scale"], f, ctx);
            sc = Vector3(f);
        } else {
            Serial::Read(t["scale"], sc, ctx);
        }
        tr->SetLocalScale(sc);
    }
}

void ReadCommonObjectKeys(const Json& j, GameObject* g, ReadContext& ctx) {
    if (j.contains("name")) {
        std::string n;
        ReadContext::Scope s(ctx, "name");
        Serial::Read(j["name"], n, ctx);
        g->SetName(n);
    }
    if (j.contains("active")) {
        bool a = true;
        ReadContext::Scope s(ctx, "active");
        Serial::Read(j["active"], a, ctx);
        g->SetActive(a);
    }
    if (j.contains("layer")) ReadLayer(j["layer"], g, ctx);
    if (j.contains("tag")) {
        std::string t;
        ReadContext::Scope s(ctx, "tag");
        Serial::Read(j["tag"], t, ctx);
        g->SetTag(t);
    }
    if (j.contains("static")) {
        bool st = false;
        ReadContext::Scope s(ctx, "static");
        Serial::Read(j["static"], st, ctx);
        g->SetStatic(st);
    }
}

void RegisterId(const Json& j, GameObject* g, ReadContext& ctx) {
    if (!j.contains("id")) return;
    ReadContext::Scope s(ctx, "id");
    if (!j["id"].is_string()) ctx.Fail("expected a string id");
    std::string id = j["id"].get<std::string>();
    if (!ctx.ids.emplace(id, g).second) ctx.Fail("two objects have the id '" + id + "'");
}

void ReadComponentFields(Component* c, const Json& cj, ReadContext& ctx) {
    const TypeInfo* info = TypeRegistry::Find(c->TypeName());
    if (!info) ctx.Fail(std::string("unknown component type '") + c->TypeName() + "'");
    info->readComponent(*c, cj, ctx);
    if (cj.contains("$enabled")) {
        auto* b = dynamic_cast<Behaviour*>(c);
        ReadContext::Scope s(ctx, "$enabled");
        bool e = true;
        Serial::Read(cj["$enabled"], e, ctx);
        if (b) b->SetEnabled(e);
    }
}

template <size_t N>
void RejectUnknownKeys(const Json& j, const std::string_view (&known)[N], const char* what,
                       ReadContext& ctx) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (Serial::IsCommentKey(it.key())) continue;
        if (std::find(std::begin(known), std::end(known), it.key()) != std::end(known)) continue;
        ReadContext::Scope s(ctx, it.key());
        ctx.Fail(std::string("unknown key of ") + what);
    }
}

GameObject* BuildTemplateInstance(const Json& j, Transform* parent, Scene* scene, ReadContext& ctx) {
    // A typo here would otherwise drop an override without a word.
    static constexpr std::string_view known[] = {"$template", "id",     "name",      "active", "layer",
                                                 "tag",       "static", "transform", "set"};
    RejectUnknownKeys(j, known, "a template instance (components and children belong in the template)", ctx);
    std::string path;
    {
        ReadContext::Scope s(ctx, "$template");
        Serial::Read(j["$template"], path, ctx);
    }
    if (g_templateDepth > 32) ctx.Fail("templates nest too deep (a template contains itself?)");
    TemplateRef t;
    try {
        t = AssetDatabase::Current().LoadTemplate(path);
    } catch (const ContentError& e) {
        ctx.Fail(e.what());
    }
    ReadContext inner(path);
    inner.external = ctx.external;
    ++g_templateDepth;
    GameObject* g = nullptr;
    try {
        g = BuildObject(t->json(), parent, scene, inner);
        for (auto& f : inner.fixups) f();
    } catch (...) {
        --g_templateDepth;
        ctx.objects.insert(ctx.objects.end(), inner.objects.begin(), inner.objects.end());
        throw;
    }
    --g_templateDepth;
    ctx.objects.insert(ctx.objects.end(), inner.objects.begin(), inner.objects.end());
    ctx.created.insert(ctx.created.end(), inner.created.begin(), inner.created.end());

    ReadCommonObjectKeys(j, g, ctx);
    if (j.contains("transform")) {
        ReadContext::Scope s(ctx, "transform");
        ReadTransformPose(j["transform"], g->transform(), ctx);
    }
    if (j.contains("set")) {
        ReadContext::Scope s(ctx, "set");
        const Json& set = j["set"];
        if (!set.is_object()) ctx.Fail("expected an object of component overrides");
        for (auto it = set.begin(); it != set.end(); ++it) {
            ReadContext::Scope s2(ctx, it.key());
            std::string key = it.key();
            std::string childPath, type = key;
            if (auto colon = key.rfind(':'); colon != std::string::npos) {
                childPath = key.substr(0, colon);
                type = key.substr(colon + 1);
            }
            Transform* target = childPath.empty() ? g->transform() : g->transform()->Find(childPath);
            if (!target) ctx.Fail("the template has no child '" + childPath + "'");
            Component* c = nullptr;
            if (type == "Transform" || (target->TypeName() == type)) {
                ReadTransformPose(it.value(), target, ctx);
                continue;
            }
            for (auto& comp : target->gameObject()->components())
                if (type == comp->TypeName()) {
                    c = comp.get();
                    break;
                }
            if (!c) ctx.Fail("the template object has no " + type);
            ReadComponentFields(c, it.value(), ctx);
        }
    }
    RegisterId(j, g, ctx);
    return g;
}

}  // namespace

void UndoBuild(ReadContext& ctx) {
    Runtime& rt = Runtime::Current();
    for (size_t i = ctx.objects.size(); i-- > 0;)
        if (Object* o = ObjectTable::Find(ctx.objects[i])) RuntimeAccess::DestroyNow(rt, o);
    ctx.objects.clear();
}

GameObject* BuildObject(const Json& j, Transform* parent, Scene* scene, ReadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object, found " + ReadContext::Describe(j));
    if (j.contains("$template")) return BuildTemplateInstance(j, parent, scene, ctx);

    static constexpr std::string_view known[] = {"id",     "name",      "active",     "layer",   "tag",
                                                 "static", "transform", "components", "children"};
    RejectUnknownKeys(j, known, "an object", ctx);

    std::unique_ptr<Transform> transform;
    const TypeInfo* transformInfo = nullptr;
    if (j.contains("transform") && j["transform"].contains("$type")) {
        ReadContext::Scope s(ctx, "transform");
        std::string type;
        Serial::Read(j["transform"]["$type"], type, ctx);
        transformInfo = TypeRegistry::Find(type);
        if (!transformInfo || transformInfo->kind != TypeInfo::Kind::Transform)
            ctx.Fail("unknown transform type '" + type + "'");
        transform = transformInfo->newTransform();
    } else {
        transform = std::make_unique<Transform>();
    }
    std::string name = "GameObject";
    if (j.contains("name") && j["name"].is_string()) name = j["name"].get<std::string>();
    GameObject* g = GameObject::CreateWithTransform(name, parent, scene, std::move(transform));
    ctx.objects.push_back(g->GetInstanceId());
    RegisterId(j, g, ctx);
    ReadCommonObjectKeys(j, g, ctx);
    if (j.contains("transform")) {
        ReadContext::Scope s(ctx, "transform");
        const Json& t = j["transform"];
        if (!t.is_object()) ctx.Fail("expected an object");
        ReadTransformPose(t, g->transform(), ctx);
        if (transformInfo)
            transformInfo->readComponent(*g->transform(), t, ctx);
        else {
            for (auto it = t.begin(); it != t.end(); ++it)
                if (!Serial::IsCommentKey(it.key()) && !detail::IsTransformReservedKey(it.key())) {
                    ReadContext::Scope s2(ctx, it.key());
                    ctx.Fail("unknown key of a transform");
                }
        }
        ctx.created.push_back(g->transform());
    }
    if (j.contains("components")) {
        ReadContext::Scope s(ctx, "components");
        const Json& list = j["components"];
        if (!list.is_array()) ctx.Fail("expected an array of components");
        for (size_t i = 0; i < list.size(); ++i) {
            ReadContext::Scope s2(ctx, i);
            const Json& cj = list[i];
            if (!cj.is_object() || !cj.contains("$type") || !cj["$type"].is_string())
                ctx.Fail("expected a component {\"$type\": name, fields...}");
            std::string type = cj["$type"].get<std::string>();
            const TypeInfo* info = TypeRegistry::Find(type);
            if (!info || info->kind != TypeInfo::Kind::Component)
                ctx.Fail("unknown component type '" + type + "'");
            std::unique_ptr<Component> c = info->newComponent();
            Component* raw = c.get();
            g->AddComponentInstance(std::move(c), info->callbacks);
            ReadComponentFields(raw, cj, ctx);
            ctx.created.push_back(raw);
        }
    }
    if (j.contains("children")) {
        ReadContext::Scope s(ctx, "children");
        const Json& list = j["children"];
        if (!list.is_array()) ctx.Fail("expected an array of objects");
        for (size_t i = 0; i < list.size(); ++i) {
            ReadContext::Scope s2(ctx, i);
            BuildObject(list[i], g->transform(), scene, ctx);
        }
    }
    return g;
}

void Finish(ReadContext& ctx) {
    for (auto& f : ctx.fixups) f();
    ctx.fixups.clear();
    Runtime& rt = Runtime::Current();
    for (Component* c : ctx.created) rt.Guard(c, "OnAfterDeserialize", [&] { c->OnAfterDeserialize(); });
    ctx.created.clear();
}

void AssignIds(const GameObject& root, WriteContext& ctx) {
    // Appended, not "#" + std::to_string(...): that inserts at the front of the number's string, and
    // GCC 12 at -O3 reports a false -Wrestrict in the overlap branch of std::string's insert (fixed in
    // later GCC releases).
    std::string id = "#";
    id += std::to_string(ctx.ids.size());
    ctx.ids.emplace(&root, std::move(id));
    for (Transform* c : root.transform()->children()) AssignIds(*c->gameObject(), ctx);
}

Json WriteObject(const GameObject& g, WriteContext& ctx) {
    Json o = Json::object();
    if (auto it = ctx.ids.find(&g); it != ctx.ids.end()) o["id"] = it->second;
    o["name"] = g.name();
    if (!g.activeSelf()) o["active"] = false;
    if (g.layer() != 0) {
        const std::string& ln = Layers::LayerToName(g.layer());
        if (ln.empty())
            o["layer"] = g.layer();
        else
            o["layer"] = ln;
    }
    if (g.tag() != "Untagged") o["tag"] = g.tag();
    if (g.isStatic()) o["static"] = true;

    Transform* t = g.transform();
    Json tj = Json::object();
    bool subtype = std::string(t->TypeName()) != "Transform";
    if (subtype) tj["$type"] = t->TypeName();
    tj["position"] = Serial::Write(t->localPosition(), ctx);
    tj["rotation"] = Serial::Write(t->localRotation(), ctx);
    tj["scale"] = Serial::Write(t->localScale(), ctx);
    if (subtype)
        if (const TypeInfo* info = TypeRegistry::Find(t->TypeName())) info->writeComponent(*t, tj, ctx);
    o["transform"] = tj;

    Json comps = Json::array();
    for (auto& c : g.components()) {
        const TypeInfo* info = TypeRegistry::Find(c->TypeName());
        if (!info) {
            Log::Warning("{0} is not registered and was not saved", c->DebugName());
            continue;
        }
        Json cj = Json::object();
        cj["$type"] = c->TypeName();
        if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->enabled()) cj["$enabled"] = false;
        info->writeComponent(*c, cj, ctx);
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) o["components"] = std::move(comps);
    Json kids = Json::array();
    for (Transform* c : t->children()) kids.push_back(WriteObject(*c->gameObject(), ctx));
    if (!kids.empty()) o["children"] = std::move(kids);
    return o;
}

void ReadScene(Scene& scene, const std::string& contentPath) {
    Runtime& rt = Runtime::Current();
    const Json& doc = AssetDatabase::Current().LoadJson(contentPath);
    ReadContext ctx(contentPath);
    if (!doc.is_object()) ctx.Fail("expected a scene {\"name\": ..., \"objects\": [...]}");
    LifecycleSuspension suspend(rt);
    try {
        if (doc.contains("objects")) {
            ReadContext::Scope s(ctx, "objects");
            const Json& list = doc["objects"];
            if (!list.is_array()) ctx.Fail("expected an array of objects");
            for (size_t i = 0; i < list.size(); ++i) {
                ReadContext::Scope s2(ctx, i);
                BuildObject(list[i], nullptr, &scene, ctx);
            }
        }
        Finish(ctx);
    } catch (...) {
        UndoBuild(ctx);
        throw;
    }
}

Json WriteScene(const Scene& scene) {
    WriteContext ctx;
    for (GameObject* g : scene.GetRootGameObjects()) AssignIds(*g, ctx);
    Json doc = Json::object();
    doc["name"] = scene.name();
    Json objects = Json::array();
    for (GameObject* g : scene.GetRootGameObjects()) objects.push_back(WriteObject(*g, ctx));
    doc["objects"] = std::move(objects);
    return doc;
}

}  // namespace Engine::SceneIO

namespace Engine {

namespace {
GameObject* BuildInstance(const Json& j, const std::string& file, Transform* parent,
                          const std::vector<ObjectId>* external, const Vector3* position,
                          const Quaternion* rotation) {
    Runtime& rt = Runtime::Current();
    Serial::ReadContext ctx(file);
    ctx.external = external;
    GameObject* g = nullptr;
    RuntimeAccess::SuspendLifecycle(rt);
    try {
        g = SceneIO::BuildObject(j, parent, nullptr, ctx);
        SceneIO::Finish(ctx);
    } catch (...) {
        SceneIO::UndoBuild(ctx);
        RuntimeAccess::ResumeLifecycle(rt);
        throw;
    }
    if (position) g->transform()->SetPosition(*position);
    if (rotation) g->transform()->SetRotation(*rotation);
    RuntimeAccess::ResumeLifecycle(rt);
    g->ActivateAfterBuild();
    return g;
}

Json CloneJson(const GameObject& original, std::vector<ObjectId>& external) {
    Serial::WriteContext ctx;
    ctx.external = &external;
    SceneIO::AssignIds(original, ctx);
    return SceneIO::WriteObject(original, ctx);
}
}  // namespace

GameObject* Instantiate(const Template& original, Transform* parent) {
    return BuildInstance(original.json(), original.path(), parent, nullptr, nullptr, nullptr);
}

GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return BuildInstance(original.json(), original.path(), parent, nullptr, &position, &rotation);
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    std::vector<ObjectId> external;
    Json j = CloneJson(original, external);
    if (parent) return BuildInstance(j, "clone of " + original.name(), parent, &external, nullptr, nullptr);
    Vector3 p = original.transform()->position();
    Quaternion q = original.transform()->rotation();
    return BuildInstance(j, "clone of " + original.name(), nullptr, &external, &p, &q);
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    std::vector<ObjectId> external;
    Json j = CloneJson(original, external);
    return BuildInstance(j, "clone of " + original.name(), parent, &external, &position, &rotation);
}

}  // namespace Engine
