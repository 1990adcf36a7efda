#pragma once
#include <memory>
#include <string>

#include "engine/core/Exceptions.h"

namespace Engine {

/// Reports a broken rule of a loaded asset, naming the file and the field.
class AssetValidation {
public:
    explicit AssetValidation(std::string file) : file_(std::move(file)) {}
    const std::string& file() const { return file_; }
    /// Throws ContentError "<file>: <field>: <rule>".
    [[noreturn]] void Fail(const std::string& field, const std::string& rule) const {
        throw ContentError(file_ + ": " + field + ": " + rule);
    }
    void Require(bool condition, const std::string& field, const std::string& rule) const {
        if (!condition) Fail(field, rule);
    }
    /// Value ranges, failing with "must be at least 0, found -3" and the like.
    void AtLeast(const std::string& field, double value, double min) const;
    void Above(const std::string& field, double value, double min) const;
    void Within(const std::string& field, double value, double min, double max) const;
    /// The same rule for every entry of a table ("<field>/<index>").
    template <class Table>
    void EachAtLeast(const std::string& field, const Table& table, double min) const {
        for (size_t i = 0; i < table.size(); ++i)
            AtLeast(field + "/" + std::to_string(i), double(table[i]), min);
    }
    template <class Table>
    void EachAbove(const std::string& field, const Table& table, double min) const {
        for (size_t i = 0; i < table.size(); ++i)
            Above(field + "/" + std::to_string(i), double(table[i]), min);
    }
    template <class Table>
    void EachWithin(const std::string& field, const Table& table, double min, double max) const {
        for (size_t i = 0; i < table.size(); ++i)
            Within(field + "/" + std::to_string(i), double(table[i]), min, max);
    }

private:
    std::string file_;
};

/// Base of authored, read-only data (tuning tables, levels, quests). Loaded by the AssetDatabase from
/// content/data/**.json, where "$type" names the class.
class DataAsset {
public:
    virtual ~DataAsset() = default;
    virtual const char* TypeName() const = 0;
    /// File stem of the asset ("Slime" for data/Enemies/Slime.json); empty for inline assets.
    const std::string& name() const { return name_; }
    /// Content-relative path; empty for inline assets.
    const std::string& assetPath() const { return path_; }
    /// Checks what readers rely on (table lengths, subclasses of base-typed fields). Called once after
    /// the asset and everything it references have loaded.
    virtual void Validate(const AssetValidation& /*v*/) const {}

private:
    friend class AssetDatabase;
    std::string name_, path_;
};

/// Checked downcast of a base-typed asset field; throws ContentError naming both types.
template <class T, class B>
std::shared_ptr<const T> AssetCast(const std::shared_ptr<const B>& asset) {
    if (!asset) return nullptr;
    auto cast = std::dynamic_pointer_cast<const T>(asset);
    if (!cast)
        throw ContentError(asset->assetPath() + ": expected " + T::StaticTypeName + ", found " +
                           asset->TypeName());
    return cast;
}

}  // namespace Engine

#define AQ_ASSET(Type, Base)                             \
public:                                                  \
    using Self = Type;                                   \
    using Super = Base;                                  \
    static constexpr const char* StaticTypeName = #Type; \
    const char* TypeName() const override {              \
        return #Type;                                    \
    }                                                    \
                                                         \
private:
