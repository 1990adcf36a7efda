#pragma once
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneSource.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/Template.h"

namespace Engine {

/// Loads content files by content-relative path ("data/Enemies/Slime.json") and keeps them. Paths are
/// relative and stay inside the content folder. It is the SceneManager's reader of scene files.
class AssetDatabase : public Subsystem, public SceneSource {
public:
    explicit AssetDatabase(Runtime& runtime);
    ~AssetDatabase() override;
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;
    static AssetDatabase& Current();

    /// The data asset at `path` ("$type" names its class), loaded and validated once. Throws
    /// ContentError naming the file, the field and the rule.
    std::shared_ptr<const DataAsset> Load(const std::string& path);
    template <class T>
    std::shared_ptr<const T> Load(const std::string& path) {
        auto asset = Load(path);
        auto cast = std::dynamic_pointer_cast<const T>(asset);
        if (!cast)
            throw ContentError(path + ": expected " + T::StaticTypeName + ", found " + asset->TypeName());
        return cast;
    }
    TemplateRef LoadTemplate(const std::string& path);
    /// Parsed JSON of any content file.
    const Json& LoadJson(const std::string& path);
    bool Exists(const std::string& path) const;
    /// Content-relative paths of the files under `folder` with this extension, sorted.
    std::vector<std::string> List(const std::string& folder, const std::string& extension = ".json") const;
    std::filesystem::path Resolve(const std::string& path) const;

    /// An asset built from JSON in memory (tests and tools); not cached, validated.
    std::shared_ptr<DataAsset> FromJson(const Json& j, const std::string& name = "inline");
    template <class T>
    std::shared_ptr<T> FromJson(const Json& j, const std::string& name = "inline") {
        auto a = std::dynamic_pointer_cast<T>(FromJson(j, name));
        if (!a) throw ContentError(name + ": expected " + T::StaticTypeName);
        return a;
    }
    void Clear();

    /// settings/build.json: {"scenes": ["scenes/Splash.json", ...]} by build index.
    std::vector<std::string> ReadBuildList() override;
    std::string ReadScene(Scene& scene, const std::string& contentPath) override;

private:
    Runtime& runtime_;
    std::filesystem::path root_;
    std::unordered_map<std::string, std::shared_ptr<const DataAsset>> assets_;
    std::unordered_map<std::string, TemplateRef> templates_;
    std::unordered_map<std::string, Json> json_;
    std::set<std::string> loading_;
};

}  // namespace Engine
