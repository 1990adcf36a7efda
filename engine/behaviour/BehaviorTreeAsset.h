#pragma once
#include <string>

#include "engine/serialize/Codec.h"
#include "engine/serialize/DataAsset.h"

namespace Engine {

/// JSON kept as written, read later by its owner (the task tree of a behaviour tree asset).
struct RawJson {
    Json value;
};

/// A behaviour tree as content (content/behaviours/<Name>.json, "$type": "BehaviorTreeAsset"):
///
///     {"$type": "BehaviorTreeAsset",
///      "Variables": {"TargetPosition": [0, 0, 0], "StayTime": 1.5},
///      "Root": {"$type": "Selector", "_abortType": "LowerPriority", "$children": [
///          {"$type": "SeekXpItem", "_detectionDistance": 12, "_targetPosition": {"$var": "TargetPosition"}},
///          {"$type": "Wait", "_waitTime": {"$var": "StayTime"}}]}}
///
/// A node names its task class in "$type" (stock tasks or the game's registered ones), may carry a
/// "$name", its parameters by field name, and "$children" for composites and decorators. A parameter
/// of a Shared<T> type is a literal value or {"$var": name}: every task bound to one name shares one
/// variable of the tree, typed by the fields bound to it. The asset is checked by building it once.
class BehaviorTreeAsset : public DataAsset {
    AQ_ASSET(BehaviorTreeAsset, DataAsset)
    RawJson Variables_;  ///< {"<name>": starting value}; optional
    RawJson Root_;       ///< the root task
    AQ_FIELDS(AQ_OPTIONAL(Variables_), Root_)
public:
    const Json& variables() const { return Variables_.value; }
    const Json& root() const { return Root_.value; }
    void Validate(const AssetValidation& v) const override;
    /// The file, for messages.
    std::string Describe() const {
        return assetPath().empty() ? name().empty() ? "an inline tree" : name() : assetPath();
    }
};

namespace Serial {
template <>
struct Codec<RawJson> {
    static void Read(const Json& j, RawJson& out, ReadContext&) { out.value = j; }
    static Json Write(const RawJson& v, WriteContext&) { return v.value; }
};
}  // namespace Serial

}  // namespace Engine
