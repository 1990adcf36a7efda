#pragma once
// The match display as the arena scene ships it (its HUD object, read from scenes/Arena.json) over the
// quest fixture's four heroes with their quests, and a match clock.
#include <filesystem>
#include <fstream>
#include <string>

#include "Application/Utils/CountDown.h"
#include "UI/UIManager.h"
#include "engine/serialize/Json.h"
#include "game/Game/QuestFixture.h"

namespace AqTest {

class MatchDisplayTest : public QuestTestBase {
protected:
    void SetUp() override {
        QuestTestBase::SetUp();
        StartMatch(3);
        Engine::Log::Capture quiet;
        std::ifstream file(std::filesystem::path(AQ_CONTENT_DIR) / "scenes/Arena.json");
        Engine::Json arena = Engine::Json::parse(file);
        for (const auto& object : arena["objects"])
            if (object.value("id", "") == "hud") hud = Spawn(object.dump(), "HUD");
        display = UI::UIManager::Instance();
        clock = Engine::GameObject::Create("MatchClock")->AddComponent<Application::Utils::CountDown>();
        clock->SetTotalTime(MatchTime);
    }

    /// The display's set-up with the player's skills, as the match controller makes it.
    void Initialize(bool isTutorial = false) {
        display->Initialize(clock, player->ActiveSkillsData(), isTutorial);
    }
    /// The first scene's fader, so that panels can load scenes.
    void SpawnFader(float loadingTime = 1) {
        Spawn(
            R"({"name": "FaderManager", "components": [{"$type": "FaderManager", "_fader": {"$ref": "fader", "component": "Fader"},
            "_fadeInTime": 0.35, "_fadeOutTime": 0.35, "_loadingTime": )" +
            std::to_string(loadingTime) + R"(}],
          "children": [{"id": "fader", "name": "Fader", "active": false, "transform": {"$type": "RectTransform"},
            "components": [{"$type": "Canvas", "_sortingOrder": 100}, {"$type": "CanvasGroup", "_alpha": 0},
              {"$type": "Fader", "_canvasGroup": {"$ref": "fader", "component": "CanvasGroup"}, "_loadingObject": {"$ref": "loading"}}],
            "children": [{"id": "loading", "name": "Loading", "active": false, "transform": {"$type": "RectTransform"}}]}]})");
    }
    template <class T>
    T* Find() const {
        return hud->GetComponentInChildren<T>(true);
    }
    Engine::GameObject* Child(const std::string& path) const {
        Engine::Transform* t = hud->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    bool Shown(const std::string& path) const {
        Engine::GameObject* g = Child(path);
        return g && g->activeInHierarchy();
    }

    static constexpr float MatchTime = 120;
    Engine::GameObject* hud = nullptr;
    UI::UIManager* display = nullptr;
    Application::Utils::CountDown* clock = nullptr;
};

}  // namespace AqTest
