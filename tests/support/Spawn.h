#pragma once
#include <string>

#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Json.h"

namespace AqTest {

/// Builds an object tree written as template JSON (the scene format: components with their editor
/// fields and {"$ref"}s, children) and wakes it, as a scene load would.
inline Engine::GameObject* Spawn(const std::string& json, const std::string& name = "test") {
    Engine::Template t(name, Engine::Json::parse(json));
    return Engine::Instantiate(t);
}

}  // namespace AqTest
