#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/Template.h"
#include "support/EngineFixture.h"

namespace AqTest {

/// The game's foundation on the real engine and the real preferences store of a per-test save folder.
class FoundationTest : public EngineTest {
protected:
    /// Loads build index 0, the scene that holds the persistent managers.
    void LoadFirstScene() {
        Engine::Log::Capture quiet;  // the managers' start-up lines
        rt().scenes().LoadSceneNow(0);
    }

    /// An object built from JSON components, as a scene would hold it ({"$type": ..., fields}).
    Engine::GameObject* Spawn(const std::string& name, const Engine::Json& components) {
        Engine::Json j = {{"name", name}, {"components", components}};
        return Engine::Instantiate(Engine::Template("tests/" + name + ".json", j));
    }
    template <class T>
    T* SpawnComponent(const std::string& type, Engine::Json fields = Engine::Json::object()) {
        fields["$type"] = type;
        return Spawn(type, Engine::Json::array({fields}))->GetComponent<T>();
    }
};

}  // namespace AqTest
