#include <gtest/gtest.h>

#include "UI/MainMenu/RewardCoinsHolder.h"
#include "UI/MainMenu/RewardUIParticleManager.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Template.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

using namespace Engine;
using UI::MainMenu::RewardUIParticle;
using UI::MainMenu::RewardUIParticleManager;

namespace {

class Runner : public Behaviour {
    AQ_COMPONENT(Runner, Behaviour)
};

std::vector<SpriteRef> Pictures(int count, const std::string& name) {
    return std::vector<SpriteRef>(size_t(count), SpriteRef{name});
}

/// The manager as the first scene holds it.
class RewardParticlesTest : public AqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rt().scenes().LoadSceneNow(0);
        Frames(1);
    }
    RewardUIParticleManager& manager() { return *RewardUIParticleManager::Instance(); }
    Transform* holder() { return manager().transform()->GetChild(0); }
    int ActiveIcons() {
        int n = 0;
        for (Transform* t : holder()->children()) n += t->gameObject()->activeSelf();
        return n;
    }
};

TEST_F(RewardParticlesTest, TheQueueCountsStartedHundredsOfGoldAndCapsEachKind) {
    struct Case {
        std::vector<int> gold;
        int pieces, materials;
        int coinsQueued, piecesQueued, materialsQueued;
    };
    const Case cases[] = {
        {{0}, 0, 0, 0, 0, 0},
        {{1}, 1, 1, 1, 1, 1},
        {{250}, 0, 0, 3, 0, 0},
        {{3000}, 0, 0, 30, 0, 0},
        {{2500, 600}, 0, 0, 30, 0, 0},  // over several matches played in a row
        {{100, 100}, 11, 21, 2, 10, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold.front());
        Restart();
        rt().scenes().LoadSceneNow(0);
        Frames(1);
        for (size_t i = 0; i < c.gold.size(); ++i)
            manager().AddRewardsForNextMainMenuScreen(c.gold[i], Pictures(i == 0 ? c.pieces : 0, "piece"),
                                                      Pictures(i == 0 ? c.materials : 0, "material"));
        EXPECT_EQ(manager().goldParticlesToCreate(), c.coinsQueued);
        EXPECT_EQ(int(manager().equipmentParticlesToCreate().size()), c.piecesQueued);
        EXPECT_EQ(int(manager().materialParticlesToCreate().size()), c.materialsQueued);
    }
}

TEST_F(RewardParticlesTest, AFlyInSpawnsFromThePoolArrivesAndEmptiesItsQueue) {
    ASSERT_EQ(int(holder()->children().size()), RewardUIParticleManager::DefaultCapacity);
    EXPECT_EQ(ActiveIcons(), 0);
    manager().AddRewardsForNextMainMenuScreen(250, Pictures(2, "piece"), Pictures(1, "material"));
    int coins = 0, others = 0;
    manager().OnGoldParticleReached.Add([&] { ++coins; });
    manager().OnMaterialOrEquipmentParticleReached.Add([&] { ++others; });
    auto* runner = GameObject::Create("Runner")->AddComponent<Runner>();
    Vector3 origin(540, 960, 0), gold(900, 1800, 0), equipment(300, 100, 0);
    runner->StartRoutine(manager().CreateGoldParticles(origin, gold));
    runner->StartRoutine(manager().CreateMaterialParticles(origin, equipment));
    runner->StartRoutine(manager().CreateEquipmentParticles(origin, equipment));
    Frames(1);
    // Materials are tinted and show their glow; coins and pieces are white and plain.
    int tinted = 0, plain = 0;
    for (Transform* t : holder()->children()) {
        if (!t->gameObject()->activeSelf()) continue;
        auto* icon = t->GetComponent<RewardUIParticle>();
        bool material = icon->iconImage()->sprite().name == "material";
        EXPECT_EQ(icon->backgroundImage()->enabled(), material);
        EXPECT_EQ(icon->iconImage()->color() == Color::White(), !material);
        (material ? tinted : plain)++;
    }
    EXPECT_EQ(tinted, 1);
    EXPECT_EQ(plain, 2);  // the first coin and the first piece
    Seconds(0.2);
    EXPECT_EQ(ActiveIcons(), 6);
    EXPECT_EQ(manager().goldParticlesToCreate(), 0);
    EXPECT_TRUE(manager().equipmentParticlesToCreate().empty());
    EXPECT_TRUE(manager().materialParticlesToCreate().empty());
    Seconds(2.0);
    EXPECT_EQ(coins, 3);
    EXPECT_EQ(others, 3);
    EXPECT_EQ(ActiveIcons(), 0);
    EXPECT_EQ(int(holder()->children().size()), RewardUIParticleManager::DefaultCapacity);  // none made
}

TEST_F(RewardParticlesTest, AFlyInCutShortKeepsItsWholeQueueForTheNextVisit) {
    manager().AddRewardsForNextMainMenuScreen(3000, {}, Pictures(4, "material"));
    auto* runner = GameObject::Create("Runner")->AddComponent<Runner>();
    runner->StartRoutine(manager().CreateGoldParticles({}, {}));
    runner->StartRoutine(manager().CreateMaterialParticles({}, {}));
    Frames(3);
    Destroy(runner->gameObject());
    Frames(1);
    EXPECT_EQ(manager().goldParticlesToCreate(), 30);
    EXPECT_EQ(manager().materialParticlesToCreate().size(), 4u);
}

TEST_F(RewardParticlesTest, TheCoinLabelShowsItsMarkThenTheAmount) {
    GameObject* g = Instantiate(Template("inline", Json::parse(R"({"id": "label", "name": "Coins",
        "transform": {"$type": "RectTransform"}, "components": [{"$type": "Text"},
        {"$type": "RewardCoinsHolder", "_levelText": {"$ref": "label", "component": "Text"}}]})")));
    g->GetComponent<UI::MainMenu::RewardCoinsHolder>()->Initialize(120);
    EXPECT_EQ(g->GetComponent<Text>()->text(), "x120");
}

}  // namespace
