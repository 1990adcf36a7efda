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
