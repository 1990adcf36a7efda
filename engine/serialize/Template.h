#pragma once
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/Json.h"

namespace Engine {

/// An object tree authored as JSON (content/templates/**.json) to be instantiated any number of times.
class Template final : public DataAsset {
public:
    const char* TypeName() const override { return "Template"; }
    static constexpr const char* StaticTypeName = "Template";
    Template(std::string path, Json json) : json_(std::move(json)), path_(std::move(path)) {}
    const Json& json() const { return json_; }
    const std::string& path() const { return path_; }

private:
    Json json_;
    std::string path_;
};

using TemplateRef = std::shared_ptr<const Template>;

}  // namespace Engine
