#include <gtest/gtest.h>

#include "UI/MainMenu/MainMenu.h"
#include "UI/MainMenu/RewardUIParticleManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/UtcClock.h"
#include "game/UI/MainMenu/MenuFixture.h"

using namespace Engine;
using UI::MainMenu::RewardUIParticleManager;

namespace {

constexpr int64_t Now = 1700000000;

class MainMenuTest : public AqTest::MenuTest {
protected:
    int node = 7;  // 2-2 Sand Crabs
    std::function<void()> queue;
    void BeforeMenu() override {
        PlayerPrefs::SetInt("Node", node);
        PlayerPrefs::SetInt("Gold", 640);
        if (queue) queue();
    }
    RewardUIParticleManager& particles() { return *RewardUIParticleManager::Instance(); }
    bool InState(const char* object, const char* state) {
        return Find(object)->GetComponent<Animator>()->GetCurrentAnimatorStateInfo().IsName(
            Animator::StringToHash(state));
    }
    int ActiveIcons() {
        int n = 0;
        for (Transform* t : particles().transform()->GetChild(0)->children())
            n += t->gameObject()->activeSelf();
        return n;
    }
    UtcClock::Override clock{Now};
};

TEST_F(MainMenuTest, OpensWithTheSavedGoldTheChaptersPictureAndTheMenuMusic) {
    EXPECT_EQ(Find("GoldAmount")->GetComponent<Text>()->text(), "640");
    EXPECT_EQ(Find("ChapterPicture")->GetComponent<Image>()->sprite().name, "chapter_dunes");
    auto* music = Find("MusicSource")->GetComponent<AudioSource>();
    EXPECT_EQ(music->clip().name, "MenuMusic");
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(MainMenuTest, QueuedRewardsFlyInAfterASecondAndWobbleTheirTargets) {
    queue = [this] {
        particles().AddRewardsForNextMainMenuScreen(250, {SpriteRef{"icon_key"}},
                                                    {SpriteRef{"icon_soul"}, SpriteRef{"icon_soul"}});
    };
    Restart();
    EnterMenu();
    Seconds(0.9);
    EXPECT_EQ(ActiveIcons(), 0);
    bool goldWobbled = false, equipmentWobbled = false;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        Frames(1);
        goldWobbled = goldWobbled || InState("GoldIcon", "Wobble");
        equipmentWobbled = equipmentWobbled || InState("EquipmentVisual", "Wobble");
    }
    EXPECT_TRUE(goldWobbled);
    EXPECT_TRUE(equipmentWobbled);
    EXPECT_EQ(ActiveIcons(), 0);
    EXPECT_EQ(particles().goldParticlesToCreate(), 0);
    EXPECT_TRUE(particles().equipmentParticlesToCreate().empty());
    EXPECT_TRUE(particles().materialParticlesToCreate().empty());
}

TEST_F(MainMenuTest, LeavingWithinTheFirstSecondKeepsTheQueueForTheNextVisit) {
    queue = [this] { particles().AddRewardsForNextMainMenuScreen(3000, {}, {}); };
    Restart();
    EnterMenu();
    queue = nullptr;
    Seconds(0.5);
    rt().scenes().LoadSceneNow(1, LoadSceneMode::Single);
    EXPECT_FALSE(particles().OnGoldParticleReached.HasListeners());
    EXPECT_EQ(particles().goldParticlesToCreate(), 30);
    Seconds(1.5);
    EXPECT_GT(ActiveIcons(), 0);
}

TEST_F(MainMenuTest, ASteadyMenuFrameWritesNothingToTheStore) {
    for (float energy : {20.0f, 7.4f}) {
        SCOPED_TRACE(energy);
        queue = [energy] {
            PlayerPrefs::SetFloat("Energy", energy);
            PlayerPrefs::SetString("EnergyLastCheck", std::to_string(Now));
        };
        Restart();
        EnterMenu();
        Seconds(2);
        PreferencesStore& store = PreferencesStore::Current();
        uint64_t writes = store.writes();
        Frames(120);
        EXPECT_EQ(store.writes(), writes);
    }
}

}  // namespace
