#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "Application/Data/Currency/CurrencyDataManager.h"
#include "Application/Data/Progression/ProgressionDataManager.h"
#include "Game/GameManager.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/serialize/Codec.h"
#include "engine/ui/Button.h"
#include "game/Application/Telemetry/RecordingClients.h"
#include "support/EngineFixture.h"

namespace {

using Application::Data::Progression::ProgressionDataManager;
using Game::GameManager;

class LeaveButtonTest : public AqTest::EngineTest {
protected:
    AqTest::ServiceCalls calls;
    AqTest::RecordingAnalytics analytics{calls};

    /// The first level's match on a fresh profile, in play.
    GameManager* Play() {
        Engine::Log::Capture quiet;
        rt().scenes().LoadSceneNow(0);
        ProgressionDataManager::Instance()->SetNode(1);
        rt().scenes().LoadSceneNow("scenes/Arena.json", Engine::LoadSceneMode::Single);
        auto* manager = Engine::FindObjectOfType<GameManager>();
        Engine::Serial::ReadContext context("test");
        Engine::Serial::ReadFields(Engine::Json::parse(R"({"_skipIntro": true})"), *manager, context);
        for (int frame = 0; frame < 300 && !manager->IsPlaying(); ++frame) Frames(1);
        EXPECT_TRUE(manager->IsPlaying());
        analytics.events.clear();
        return manager;
    }
    void Press() {
        Engine::GameObject* button = Engine::GameObject::Find("LeaveButton");
        ASSERT_NE(button, nullptr) << "the leave button is on screen";
        button->GetComponent<Engine::Button>()->Press();
    }
    std::vector<std::string> Ends() const {
        std::vector<std::string> outcomes;
        for (const auto& event : analytics.events)
            if (event.name == "game_end") {
                const Engine::AnalyticsValue* outcome = event.properties.Find("outcome");
                outcomes.push_back(outcome ? std::get<std::string>(*outcome) : "");
            }
        return outcomes;
    }
    static int Attempts() {
        return Engine::PreferencesStore::Current().GetInt(std::string(ProgressionDataManager::NodeAttempts) +
                                                          "1");
    }
};

TEST_F(LeaveButtonTest, TheFirstPressReportsAnExitCountsTheAttemptAndLoadsTheMenuWithoutPay) {
    Play();
    const int gold = Application::Data::Currency::CurrencyDataManager::Instance()->CurrentGold();
    Press();
    Press();
    Frames(10);
    Press();
    EXPECT_EQ(Ends(), std::vector<std::string>{"Exit"});
    ASSERT_EQ(analytics.events.size(), 1u) << "no gold is paid or reported";
    EXPECT_EQ(std::get<int32_t>(*analytics.events[0].properties.Find("retry_number")), 1);
    EXPECT_EQ(Attempts(), 2);
    for (int frame = 0; frame < 300 && rt().scenes().GetActiveScene()->buildIndex() != 1; ++frame) Frames(1);
    EXPECT_EQ(rt().scenes().GetActiveScene()->buildIndex(), 1) << "the main menu";
    EXPECT_EQ(Application::Data::Currency::CurrencyDataManager::Instance()->CurrentGold(), gold);
    EXPECT_EQ(ProgressionDataManager::Instance()->GetNode(), 1);
}

TEST_F(LeaveButtonTest, APressAfterTheMatchEndedDoesNothing) {
    GameManager* manager = Play();
    manager->CountDown_OnCountDownEnded();
    Frames(10);
    Press();
    Seconds(2);
    EXPECT_EQ(Ends(), std::vector<std::string>{"TimeUp"});
    EXPECT_EQ(Attempts(), 2);
    EXPECT_NE(rt().scenes().GetActiveScene()->buildIndex(), 1);
}

}  // namespace
