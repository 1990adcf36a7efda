#pragma once
// The shipped main menu, entered as a player enters it: the first scene's persistent managers wake,
// then the menu scene loads.
#include "engine/audio/AudioSystem.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace AqTest {

class MenuTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EnterMenu();
    }
    /// Runs with the first scene's managers awake, before the menu loads (to set up the save).
    virtual void BeforeMenu() {}
    void EnterMenu() {
        rt().scenes().LoadSceneNow(0);
        Frames(1);
        BeforeMenu();
        rt().scenes().LoadSceneNow(1, Engine::LoadSceneMode::Single);
        AfterLoad();
        Frames(2);
    }
    /// Runs once the menu scene is loaded, before its components start.
    virtual void AfterLoad() {}
    Engine::GameObject* Find(const std::string& name) { return Engine::GameObject::Find(name); }
    template <class T>
    T* FindComponent() {
        return Engine::FindObjectOfType<T>(true);
    }
    /// A finger down and up at the centre of a widget.
    void Tap(Engine::GameObject* widget) {
        auto corners = widget->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        Engine::Vector2 centre((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        rt().Get<Engine::Input>()->Queue({Engine::PlatformEvent::Kind::FingerDown, 0, centre});
        Frames(1);
        rt().Get<Engine::Input>()->Queue({Engine::PlatformEvent::Kind::FingerUp, 0, centre});
        Frames(1);
    }
    int Sounds() { return rt().Get<Engine::AudioSystem>()->oneShotCount(); }
};

}  // namespace AqTest
