/*
 * Turns content files into parsed JSON, data assets and templates, and keeps each in a map under
 * the path string it was asked for. Load takes its JSON from LoadJson and hands it to
 * ReadInlineAsset, which picks the class from "$type"; an asset field met on the way calls
 * LoadAssetForField, which enters Load again, so one load can pull in a chain of files. The paths
 * in progress sit in loading_ so that a cycle is refused. Failures leave as ContentError with the
 * file in front.
 */
#include "engine/serialize/AssetDatabase.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/SceneManager.h"
#include "engine/serialize/Codec.h"
#include "engine/serialize/SceneIO.h"
#include "engine/serialize/TypeRegistry.h"

namespace Engine {

static SubsystemRegistrar<AssetDatabase> registrar(FrameOrder::Assets);

AssetDatabase::AssetDatabase(Runtime& runtime) : runtime_(runtime), root_(runtime.contentRoot()) {
    runtime_.scenes().SetSource(this);
}

AssetDatabase::~AssetDatabase() {
    // The source is cleared only while it is still this database, so one set since then stays in
    // place.
    if (runtime_.scenes().source() == this) runtime_.scenes().SetSource(nullptr);
}

std::vector<std::string> AssetDatabase::ReadBuildList() {
    std::vector<std::string> scenes;
    if (!std::filesystem::exists(Resolve("settings/build.json"))) return scenes;
    const Json& j = LoadJson("settings/build.json");
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        throw ContentError("settings/build.json: /scenes: expected an array of scene paths");
    for (size_t i = 0; i < j["scenes"].size(); ++i) {
        const Json& e = j["scenes"][i];
        // The message carries the entry's index: a number as third entry is reported at /scenes/2.
        if (!e.is_string())
            throw ContentError("settings/build.json: /scenes/" + std::to_string(i) +
                               ": expected a scene path");
        scenes.push_back(e.get<std::string>());
    }
    // A content folder without the file has no scenes (tests); one that lists none is a mistake.
    if (scenes.empty()) throw ContentError("settings/build.json: /scenes: lists no scene");
    return scenes;
}

// Fills the scene through SceneIO and returns the document's "name", or an empty string when it is
// absent or not a string.
std::string AssetDatabase::ReadScene(Scene& scene, const std::string& contentPath) {
    const Json& doc = LoadJson(contentPath);
    SceneIO::ReadScene(scene, contentPath);
    if (doc.is_object() && doc.contains("name") && doc["name"].is_string())
        return doc["name"].get<std::string>();
    return "";
}

AssetDatabase& AssetDatabase::Current() {
    auto* db = Runtime::Current().Get<AssetDatabase>();
    if (!db) throw std::logic_error("no AssetDatabase");
    return *db;
}

// Judges the path by its text, without touching the disk. Whole components are compared, so
// "data/../a.json" is refused although it would end inside the folder, while "data/a..b.json"
// passes.
std::filesystem::path AssetDatabase::Resolve(const std::string& path) const {
    std::filesystem::path p(path);
    if (path.empty() || p.is_absolute())
        throw ContentError("'" + path + "': expected a path inside the content folder");
    for (const auto& part : p)
        if (part == "..") throw ContentError("'" + path + "': expected a path inside the content folder");
    return root_ / p;
}

// A path that Resolve refuses counts as absent instead of throwing, and so does a folder.
bool AssetDatabase::Exists(const std::string& path) const {
    try {
        return std::filesystem::is_regular_file(Resolve(path));
    } catch (const ContentError&) {
        return false;
    }
}

std::vector<std::string> AssetDatabase::List(const std::string& folder, const std::string& extension) const {
    std::vector<std::string> out;
    std::filesystem::path dir = Resolve(folder);
    if (!std::filesystem::is_directory(dir)) return out;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file() || e.path().extension() != extension) continue;
        // Made relative to the root and written with forward slashes, so the results can be passed
        // straight to Load on any platform.
        out.push_back(std::filesystem::relative(e.path(), root_).generic_string());
    }
    // Directory iteration has no fixed order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// The returned reference stays valid while other files are loaded, since unordered_map does not
// move its elements, but Clear ends it. The key is the path as written, so two spellings of one
// file are parsed and kept separately.
const Json& AssetDatabase::LoadJson(const std::string& path) {
    if (auto it = json_.find(path); it != json_.end()) return it->second;
    std::filesystem::path file = Resolve(path);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(path + ": cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    // ParseJson runs before the insertion, so a file that fails to parse leaves no entry.
    return json_.emplace(path, ParseJson(ss.str(), path)).first->second;
}

std::shared_ptr<DataAsset> AssetDatabase::FromJson(const Json& j, const std::string& name) {
    Serial::ReadContext ctx(name);
    auto asset = Serial::ReadInlineAsset(j, ctx);
    if (!ctx.fixups.empty()) throw ContentError(name + ": a data asset cannot refer to scene objects");
    // ReadInlineAsset validates only below the root of a document. Here the context's path is
    // empty, so the root asset is validated by this call.
    asset->Validate(AssetValidation(name));
    return asset;
}

std::shared_ptr<const DataAsset> AssetDatabase::Load(const std::string& path) {
    if (auto it = assets_.find(path); it != assets_.end()) return it->second;
    // If A has a field naming B and B one naming A, the inner Load of A finds it here and throws
    // instead of recursing without end.
    if (loading_.count(path)) throw ContentError(path + ": refers to itself through other assets");
    const Json& j = LoadJson(path);
    loading_.insert(path);
    // Takes the path out of loading_ on return and on a throw alike; otherwise a load that failed
    // once would later be reported as a cycle.
    struct Done {
        std::set<std::string>& s;
        const std::string& p;
        ~Done() { s.erase(p); }
    } done{loading_, path};
    if (!j.is_object() || !j.contains("$type") || !j["$type"].is_string())
        throw ContentError(path + ": expected an object with \"$type\" naming its class");
    Serial::ReadContext ctx(path);
    std::shared_ptr<DataAsset> asset = Serial::ReadInlineAsset(j, ctx);
    // Fix-ups are queued by references to scene objects, and nothing here would run them, so the
    // fields would stay empty.
    if (!ctx.fixups.empty()) throw ContentError(path + ": a data asset cannot refer to scene objects");
    // Set before Validate. The codec for asset fields writes an asset with a path as {"$asset":
    // path} and one without as a full inline object.
    asset->path_ = path;
    asset->name_ = std::filesystem::path(path).stem().string();
    asset->Validate(AssetValidation(path));
    // Stored last, so an asset that fails to read or validate is never handed out from the map.
    assets_[path] = asset;
    return asset;
}

TemplateRef AssetDatabase::LoadTemplate(const std::string& path) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second;
    const Json& j = LoadJson(path);
    if (!j.is_object()) throw ContentError(path + ": expected an object (the template's root)");
    auto t = std::make_shared<Template>(path, j);
    templates_[path] = t;
    return t;
}

// Assets and templates still held elsewhere live on through their shared pointers; a later Load
// builds new objects beside them.
void AssetDatabase::Clear() {
    assets_.clear();
    templates_.clear();
    json_.clear();
}

namespace Serial {

std::shared_ptr<const DataAsset> LoadAssetForField(const std::string& path, ReadContext& ctx) {
    try {
        if (path.ends_with(".json") && path.starts_with("templates/"))
            return AssetDatabase::Current().LoadTemplate(path);
        return AssetDatabase::Current().Load(path);
    } catch (const ContentError& e) {
        // Throws again with the referring file and field in front, as in "data/A.json: /drop:
        // data/B.json: cannot open the file".
        ctx.Fail(e.what());
    }
}

std::shared_ptr<DataAsset> ReadInlineAsset(const Json& j, ReadContext& ctx) {
    if (!j.is_object() || !j.contains("$type") || !j["$type"].is_string()) ctx.Fail("expected \"$type\"");
    std::string type = j["$type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info || info->kind != TypeInfo::Kind::Asset) ctx.Fail("unknown asset type '" + type + "'");
    std::shared_ptr<DataAsset> asset = info->newAsset();
    info->readAsset(*asset, j, ctx);
    // An asset written inline in another file is checked where it stands; whole files are checked by
    // the database once loaded.
    if (!ctx.path.empty()) asset->Validate(AssetValidation(ctx.file + ": " + ctx.Path()));
    return asset;
}

Json WriteAsset(const DataAsset& asset, WriteContext& ctx) {
    Json out = Json::object();
    out["$type"] = asset.TypeName();
    // A type missing from the registry is written with its "$type" alone.
    if (const TypeInfo* info = TypeRegistry::Find(asset.TypeName())) info->writeAsset(asset, out, ctx);
    return out;
}

}  // namespace Serial
}  // namespace Engine
