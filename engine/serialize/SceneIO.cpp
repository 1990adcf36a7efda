/*
 * Builds live object trees from JSON and writes them back, for scenes, template instances and
 * clones. BuildObject recurses over children and hands "$template" entries to
 * BuildTemplateInstance, which calls it again on the template's own JSON. Everything made is
 * recorded in the ReadContext: Finish then runs the postponed fixups and callbacks, while
 * UndoBuild destroys what a failed build left. Callers keep the lifecycle suspended from the first
 * BuildObject until Finish or UndoBuild is done. Writing takes two passes, AssignIds and then
 * WriteObject, and cloning is a write followed by a build.
 */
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

// Number of template instances being built inside one another, shared by all builds. It is raised
// only around the nested BuildObject call and lowered on both the normal and the throwing path, so
// a failed load does not use up depth for the next one.
int g_templateDepth = 0;

// Keeps the lifecycle suspended for a scope. The active flag makes the resume happen once, whether
// Release is called early or the destructor gets there first.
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

// ---- the keys of an object ----------------------------------------------------------------------
// One list per kind of thing in a scene file declares its keys: the readers and the writer walk the
// list, and a key that is in no list is a typo that would otherwise be dropped without a word.

void ReadName(const Json& j, GameObject& g, ReadContext& ctx) {
    std::string name;
    Serial::Read(j, name, ctx);
    g.SetName(name);
}
// The name is a JSON string even when empty, never null, so WriteObjectSettings writes it for
// every object.
Json WriteName(const GameObject& g) {
    return g.name();
}

void ReadActive(const Json& j, GameObject& g, ReadContext& ctx) {
    bool active = true;
    Serial::Read(j, active, ctx);
    g.SetActive(active);
}
// Null stands for the default (active) and is left out by WriteObjectSettings, so only an inactive
// object carries the key.
Json WriteActive(const GameObject& g) {
    return g.activeSelf() ? Json() : Json(false);
}

// Accepts both forms WriteLayer produces. A number must lie in 0 to Layers::Count - 1; for a name,
// a negative result from NameToLayer means there is no such layer.
void ReadLayer(const Json& j, GameObject& g, ReadContext& ctx) {
    if (j.is_number()) {
        int l = 0;
        Serial::Read(j, l, ctx);
        if (l < 0 || l >= Layers::Count) ctx.Fail("layer out of range");
        g.SetLayer(l);
    } else if (j.is_string()) {
        int l = Layers::NameToLayer(j.get<std::string>());
        if (l < 0) ctx.Fail("no layer is named '" + j.get<std::string>() + "'");
        g.SetLayer(l);
    } else {
        ctx.Fail("expected a layer name or number");
    }
}
// Layer 0 is the default and is left out. A layer without a name is written as its number, since
// an empty string could not be looked up again by ReadLayer.
Json WriteLayer(const GameObject& g) {
    if (g.layer() == 0) return {};
    const std::string& name = Layers::LayerToName(g.layer());
    return name.empty() ? Json(g.layer()) : Json(name);
}

void ReadTag(const Json& j, GameObject& g, ReadContext& ctx) {
    std::string tag;
    Serial::Read(j, tag, ctx);
    g.SetTag(tag);
}
Json WriteTag(const GameObject& g) {
    return g.tag() == "Untagged" ? Json() : Json(g.tag());
}

void ReadStatic(const Json& j, GameObject& g, ReadContext& ctx) {
    bool isStatic = false;
    Serial::Read(j, isStatic, ctx);
    g.SetStatic(isStatic);
}
Json WriteStatic(const GameObject& g) {
    return g.isStatic() ? Json(true) : Json();
}

/// Where a key may stand: in a plain object, in a template instance ({"$template": ...}), or both.
enum KeyUse : uint8_t { InObject = 1, InInstance = 2, InBoth = 3 };

/// A key of an object. The object's own settings come with their reader and writer (a writer leaves
/// a default value out by returning null); the builders below read the others.
struct ObjectKey {
    std::string_view name;
    // A set of KeyUse bits, tested with & against the kind of object being read.
    uint8_t use;
    // Null for keys such as "id" or "children", which need more than the object itself;
    // ReadObjectSettings and WriteObjectSettings skip those.
    void (*read)(const Json& value, GameObject& g, ReadContext& ctx) = nullptr;
    Json (*write)(const GameObject& g) = nullptr;
};

// In the order they are written. An instance's components and children belong in its template.
constexpr ObjectKey ObjectKeys[] = {
    {"$template", InInstance},
    {"id", InBoth},
    {"name", InBoth, ReadName, WriteName},
    {"active", InBoth, ReadActive, WriteActive},
    {"layer", InBoth, ReadLayer, WriteLayer},
    {"tag", InBoth, ReadTag, WriteTag},
    {"static", InBoth, ReadStatic, WriteStatic},
    {"transform", InBoth},
    {"components", InObject},
    {"children", InObject},
    {"set", InInstance},
};

// A key passes only if both its name and its use bit match. "components" has use 1, so in a
// template instance (2) the test 1 & 2 gives 0 and the key is refused although its name is listed.
// Comment keys pass anywhere.
void RejectUnknownKeys(const Json& j, KeyUse use, const char* what, ReadContext& ctx) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (Serial::IsCommentKey(it.key())) continue;
        auto known = [&](const ObjectKey& k) { return k.name == it.key() && (k.use & use); };
        if (std::any_of(std::begin(ObjectKeys), std::end(ObjectKeys), known)) continue;
        ReadContext::Scope s(ctx, it.key());
        ctx.Fail(std::string("unknown key of ") + what);
    }
}

// Settings are applied in list order, whatever their order in the document. An absent key changes
// nothing, which lets a template instance keep the values its template has just set.
void ReadObjectSettings(const Json& j, GameObject* g, ReadContext& ctx) {
    for (const ObjectKey& key : ObjectKeys) {
        if (!key.read) continue;
        auto it = j.find(std::string(key.name));
        if (it == j.end()) continue;
        ReadContext::Scope s(ctx, std::string(key.name));
        key.read(*it, *g, ctx);
    }
}

// The list order becomes the order in the file, because Json keeps keys as they were inserted. A
// null from a writer means the default value and adds no key.
void WriteObjectSettings(const GameObject& g, Json& out) {
    for (const ObjectKey& key : ObjectKeys)
        if (key.write)
            if (Json value = key.write(g); !value.is_null()) out[std::string(key.name)] = std::move(value);
}

// ---- the pose of a transform ---------------------------------------------------------------------

void ReadPosition(const Json& j, Transform& t, ReadContext& ctx) {
    Vector3 p;
    Serial::Read(j, p, ctx);
    t.SetLocalPosition(p);
}
void ReadRotation(const Json& j, Transform& t, ReadContext& ctx) {
    Quaternion q;
    Serial::Read(j, q, ctx);
    t.SetLocalRotation(q);
}
void ReadScale(const Json& j, Transform& t, ReadContext& ctx) {
    Vector3 scale;
    // A scale may be given as one number instead of a vector; WriteTransformPose writes the vector
    // form.
    if (j.is_number()) {
        float f = 1;
        Serial::Read(j, f, ctx);
        scale = Vector3(f);
    } else {
        Serial::Read(j, scale, ctx);
    }
    t.SetLocalScale(scale);
}

/// The keys of a transform's pose (a transform subtype's own fields come from its reflection list).
struct PoseKey {
    std::string_view name;
    void (*read)(const Json& value, Transform& t, ReadContext& ctx);
    Json (*write)(const Transform& t, WriteContext& ctx);
};

// The pose is the local one, relative to the parent. IsTransformReservedKey checks this same list,
// so a key added here is at once accepted on a plain transform.
constexpr PoseKey PoseKeys[] = {
    {"position", ReadPosition,
     [](const Transform& t, WriteContext& c) { return Serial::Write(t.localPosition(), c); }},
    {"rotation", ReadRotation,
     [](const Transform& t, WriteContext& c) { return Serial::Write(t.localRotation(), c); }},
    {"scale", ReadScale,
     [](const Transform& t, WriteContext& c) { return Serial::Write(t.localScale(), c); }},
};

// Sets only the parts that are present. The rest keep what the transform already holds: the
// initial pose of a new one, or the template's pose when this applies an override.
void ReadTransformPose(const Json& t, Transform* tr, ReadContext& ctx) {
    for (const PoseKey& key : PoseKeys) {
        auto it = t.find(std::string(key.name));
        if (it == t.end()) continue;
        ReadContext::Scope s(ctx, std::string(key.name));
        key.read(*it, *tr, ctx);
    }
}

void WriteTransformPose(const Transform& t, Json& out, WriteContext& ctx) {
    for (const PoseKey& key : PoseKeys) out[std::string(key.name)] = key.write(t, ctx);
}

// The id is optional, but unique within one context. A template is read with a context of its own,
// so its ids cannot collide with those of the document using it, nor with a second instance of the
// same template.
void RegisterId(const Json& j, GameObject* g, ReadContext& ctx) {
    // The key must be checked first: operator[] on a const Json requires that the key exists.
    if (!j.contains("id")) return;
    ReadContext::Scope s(ctx, "id");
    if (!j["id"].is_string()) ctx.Fail("expected a string id");
    std::string id = j["id"].get<std::string>();
    if (!ctx.ids.emplace(id, g).second) ctx.Fail("two objects have the id '" + id + "'");
}

// Shared by newly built components and by the "set" overrides of a template instance.
void ReadComponentFields(Component* c, const Json& cj, ReadContext& ctx) {
    const TypeInfo* info = TypeRegistry::Find(c->TypeName());
    // The next line dereferences info, so the code here and in the builders relies on Fail
    // throwing rather than returning.
    if (!info) ctx.Fail(std::string("unknown component type '") + c->TypeName() + "'");
    info->readComponent(*c, cj, ctx);
    if (cj.contains("$enabled")) {
        // Only a Behaviour can be switched on or off. For another component the value is still
        // read, but changes nothing.
        auto* b = dynamic_cast<Behaviour*>(c);
        ReadContext::Scope s(ctx, "$enabled");
        bool e = true;
        Serial::Read(cj["$enabled"], e, ctx);
        if (b) b->SetEnabled(e);
    }
}

// Builds the template first, then lays the instance's settings, pose and "set" overrides over the
// result. The order matters: overrides applied earlier would have no object to act on.
GameObject* BuildTemplateInstance(const Json& j, Transform* parent, Scene* scene, ReadContext& ctx) {
    RejectUnknownKeys(j, InInstance, "a template instance (components and children belong in the template)",
                      ctx);
    std::string path;
    {
        ReadContext::Scope s(ctx, "$template");
        Serial::Read(j["$template"], path, ctx);
    }
    // Checked before the template is loaded, so a template that contains itself ends in an error
    // instead of endless recursion. The outermost instance sees depth 0, so 33 nested instances
    // are allowed and the 34th fails.
    if (g_templateDepth > 32) ctx.Fail("templates nest too deep (a template contains itself?)");
    TemplateRef t;
    try {
        t = AssetDatabase::Current().LoadTemplate(path);
    } catch (const ContentError& e) {
        // Failing through the outer context ties the load error to the document that names the
        // template.
        ctx.Fail(e.what());
    }
    // A separate context gives the template its own ids, fixups and file name for messages. Only
    // the external list is shared with the outer build.
    ReadContext inner(path);
    inner.external = ctx.external;
    ++g_templateDepth;
    GameObject* g = nullptr;
    try {
        g = BuildObject(t->json(), parent, scene, inner);
        // The template's fixups run here, while the inner context still exists and before any
        // override. Those registered by "set" go to the outer context and run later in Finish, so
        // an overriding reference is the one that remains.
        for (auto& f : inner.fixups) f();
    } catch (...) {
        --g_templateDepth;
        // UndoBuild is run by the outermost caller on its own context, so the half-built objects
        // must be handed up before rethrowing or they would stay behind.
        ctx.objects.insert(ctx.objects.end(), inner.objects.begin(), inner.objects.end());
        throw;
    }
    --g_templateDepth;
    ctx.objects.insert(ctx.objects.end(), inner.objects.begin(), inner.objects.end());
    // Passed up rather than finished here, so OnAfterDeserialize runs once per component, after
    // the overrides below have been applied.
    ctx.created.insert(ctx.created.end(), inner.created.begin(), inner.created.end());

    ReadObjectSettings(j, g, ctx);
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
            // Splits at the last colon: "Body/Arm:Health" gives the child path "Body/Arm" and the
            // type "Health", while plain "Health" means the template's root object.
            if (auto colon = key.rfind(':'); colon != std::string::npos) {
                childPath = key.substr(0, colon);
                type = key.substr(colon + 1);
            }
            Transform* target = childPath.empty() ? g->transform() : g->transform()->Find(childPath);
            if (!target) ctx.Fail("the template has no child '" + childPath + "'");
            Component* c = nullptr;
            // The transform is addressed either as "Transform" or by its actual type name, and is
            // handled before the search through the components.
            if (type == "Transform" || (target->TypeName() == type)) {
                ReadTransformPose(it.value(), target, ctx);
                continue;
            }
            // The first component of the type takes the override; if an object has two of the same
            // type, the second cannot be reached from "set".
            for (auto& comp : target->gameObject()->components())
                if (type == comp->TypeName()) {
                    c = comp.get();
                    break;
                }
            if (!c) ctx.Fail("the template object has no " + type);
            ReadComponentFields(c, it.value(), ctx);
        }
    }
    // Registered in the outer context, so the id belongs to the document that places the instance
    // and not to the template.
    RegisterId(j, g, ctx);
    return g;
}

}  // namespace

// Goes from newest to oldest, so children are destroyed before their parents. The context holds
// instance ids instead of pointers, so an object that has already gone is simply not found and is
// skipped.
void UndoBuild(ReadContext& ctx) {
    Runtime& rt = Runtime::Current();
    for (size_t i = ctx.objects.size(); i-- > 0;)
        if (Object* o = ObjectTable::Find(ctx.objects[i])) RuntimeAccess::DestroyNow(rt, o);
    ctx.objects.clear();
}

GameObject* BuildObject(const Json& j, Transform* parent, Scene* scene, ReadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object, found " + ReadContext::Describe(j));
    if (j.contains("$template")) return BuildTemplateInstance(j, parent, scene, ctx);

    RejectUnknownKeys(j, InObject, "an object", ctx);

    std::unique_ptr<Transform> transform;
    const TypeInfo* transformInfo = nullptr;
    // The transform type has to be settled first, because the object is created around its
    // transform. contains is false for a value that is not an object, so a malformed "transform"
    // takes the plain branch and is refused further down.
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
    // Gives the object its name from the moment it is created. A name that is not a string is
    // passed over here and left to ReadName.
    if (j.contains("name") && j["name"].is_string()) name = j["name"].get<std::string>();
    GameObject* g = GameObject::CreateWithTransform(name, parent, scene, std::move(transform));
    // Recorded straight after creation, so that a failure in any later step still lets UndoBuild
    // find the object.
    ctx.objects.push_back(g->GetInstanceId());
    RegisterId(j, g, ctx);
    ReadObjectSettings(j, g, ctx);
    if (j.contains("transform")) {
        ReadContext::Scope s(ctx, "transform");
        const Json& t = j["transform"];
        if (!t.is_object()) ctx.Fail("expected an object");
        ReadTransformPose(t, g->transform(), ctx);
        if (transformInfo)
            transformInfo->readComponent(*g->transform(), t, ctx);
        else {
            // A plain transform has no fields beyond its pose, so any key other than a pose key,
            // "$type" or a comment is refused. A subtype's remaining keys go to its own reader
            // instead.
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
            // The pointer is taken before the move, which hands ownership to the object and leaves
            // c null.
            Component* raw = c.get();
            g->AddComponentInstance(std::move(c), info->callbacks);
            ReadComponentFields(raw, cj, ctx);
            // Added after the fields are read and before any child is built, so Finish calls a
            // parent's components ahead of its children's.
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

// Two separate passes: every fixup runs before the first OnAfterDeserialize, so no callback sees a
// reference that is still waiting. Both lists are emptied afterwards, and a second call would do
// nothing.
void Finish(ReadContext& ctx) {
    for (auto& f : ctx.fixups) f();
    ctx.fixups.clear();
    Runtime& rt = Runtime::Current();
    for (Component* c : ctx.created) rt.Guard(c, "OnAfterDeserialize", [&] { c->OnAfterDeserialize(); });
    ctx.created.clear();
}

// Numbers the subtree parent first, taking the count before inserting: the first object gets "#0",
// its first child "#1". The count lives in the context, so with several roots the numbering
// continues instead of restarting.
void AssignIds(const GameObject& root, WriteContext& ctx) {
    // Appended, not "#" + std::to_string(...): that inserts at the front of the number's string, and
    // GCC 12 at -O3 reports a false -Wrestrict in the overlap branch of std::string's insert (fixed in
    // later GCC releases).
    std::string id = "#";
    id += std::to_string(ctx.ids.size());
    ctx.ids.emplace(&root, std::move(id));
    for (Transform* c : root.transform()->children()) AssignIds(*c->gameObject(), ctx);
}

// Writes the object as it now stands. One that came from a template is written in full, with its
// components and children, and not as a "$template" entry.
Json WriteObject(const GameObject& g, WriteContext& ctx) {
    Json o = Json::object();
    // An object that AssignIds has not visited is written without an id.
    if (auto it = ctx.ids.find(&g); it != ctx.ids.end()) o["id"] = it->second;
    WriteObjectSettings(g, o);

    Transform* t = g.transform();
    Json tj = Json::object();
    bool subtype = std::string(t->TypeName()) != "Transform";
    if (subtype) tj["$type"] = t->TypeName();
    WriteTransformPose(*t, tj, ctx);
    if (subtype)
        if (const TypeInfo* info = TypeRegistry::Find(t->TypeName())) info->writeComponent(*t, tj, ctx);
    o["transform"] = tj;

    Json comps = Json::array();
    for (auto& c : g.components()) {
        const TypeInfo* info = TypeRegistry::Find(c->TypeName());
        // Left out with a warning, because BuildObject refuses a component type it cannot find and
        // the whole file would then fail to load.
        if (!info) {
            Log::Warning("{0} is not registered and was not saved", c->DebugName());
            continue;
        }
        Json cj = Json::object();
        cj["$type"] = c->TypeName();
        // Written only when false; without the key the reader does not touch the enabled state.
        if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->enabled()) cj["$enabled"] = false;
        info->writeComponent(*c, cj, ctx);
        comps.push_back(std::move(cj));
    }
    // Empty lists are left out here and for the children below; the reader treats a missing list
    // like an empty one.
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
    // Declared outside the try block, so it outlives the handler: UndoBuild runs while the
    // lifecycle is still suspended, and the resume follows as the exception leaves the function.
    LifecycleSuspension suspend(rt);
    try {
        // A scene without "objects" is valid and simply adds nothing.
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
    // All roots get their ids before any is written, so the id table is complete even for an
    // object that refers to one in a later root.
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

bool detail::IsTransformReservedKey(const std::string& key) {
    // The pose is read by SceneIO's list; the rest of a transform subtype by its reflection list.
    auto pose = [&](const SceneIO::PoseKey& k) { return k.name == key; };
    return key == "$type" || std::any_of(std::begin(SceneIO::PoseKeys), std::end(SceneIO::PoseKeys), pose);
}

namespace {
// Common path of every Instantiate overload. A null position or rotation leaves the pose from the
// JSON. The external list is only borrowed, so it must live until this returns.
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
        // Undone before resuming, so the lifecycle does not run on a half-built tree.
        SceneIO::UndoBuild(ctx);
        RuntimeAccess::ResumeLifecycle(rt);
        throw;
    }
    // Set after the build, overriding the pose from the JSON, and before the resume, so the object
    // is already in place when its lifecycle starts.
    if (position) g->transform()->SetPosition(*position);
    if (rotation) g->transform()->SetRotation(*rotation);
    RuntimeAccess::ResumeLifecycle(rt);
    // Comes after the resume: activation is the last step, on a tree that is complete, finished
    // and placed.
    g->ActivateAfterBuild();
    return g;
}

// Writes the original with fresh ids and collects the external list on the way. The JSON and that
// list belong together and must go to the same BuildInstance call.
Json CloneJson(const GameObject& original, std::vector<ObjectId>& external) {
    Serial::WriteContext ctx;
    ctx.external = &external;
    SceneIO::AssignIds(original, ctx);
    return SceneIO::WriteObject(original, ctx);
}
}  // namespace

// The pose stored in the template is kept and counts as local to the parent, if there is one.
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
    // Under a given parent the clone keeps the original's local pose, so it sits there as the
    // original sits under its own parent.
    if (parent) return BuildInstance(j, "clone of " + original.name(), parent, &external, nullptr, nullptr);
    // Without a parent the local pose would lose the original's parent. With the original at local
    // (1, 0, 0) under an unrotated, unscaled parent at (10, 0, 0), the JSON alone would put the
    // clone at (1, 0, 0); passing the world pose puts it at (11, 0, 0).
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
