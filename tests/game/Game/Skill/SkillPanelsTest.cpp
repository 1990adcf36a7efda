/*
 * Drives the two skill panels as a player meets them: the show at the match start, which only
 * displays cards, and the selection, which reports one choice. The shipped templates are placed
 * under a canvas and given skill assets, and touches go through the engine's input queue, so
 * layout, buttons and delays all take part. Time must be advanced with Frames or Seconds for a
 * touch or a delayed choice to take effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Skill/SkillSelectionPanel.h"
#include "Game/Skill/SkillShowPanel.h"
#include "engine/input/Input.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/Spawn.h"

namespace {

using Game::Skill::SkillSelectionPanel;
using Game::Skill::SkillShowPanel;
using Skill = SkillSelectionPanel::Skill;

class SkillPanelsTest : public AqTest::EngineTest {
protected:
    /// The shipped template under a screen canvas.
    Engine::GameObject* Make(const std::string& path) {
        // Returns the template's own object, the canvas's first child. The canvas stays its root,
        // so cleaning up means destroying the root.
        return AqTest::
            Spawn(R"({"name": "Canvas", "transform": {"$type": "RectTransform"}, "components": [{"$type": "Canvas"}],
          "children": [{"$template": ")" +
                  path + R"("}]})")
                ->transform()
                ->GetChild(0)
                ->gameObject();
    }
    static std::vector<Skill> Skills(const std::vector<std::string>& names) {
        std::vector<Skill> skills;
        for (const auto& name : names)
            skills.push_back(Engine::AssetDatabase::Current().Load<Application::Data::Skill::HeroSkillData>(
                "data/Skills/Hero/" + name + ".json"));
        return skills;
    }
    // Touches the middle of the component's rectangle, the mean of two opposite corners: (10, 20)
    // and (110, 60) give (60, 40). The component must sit on a RectTransform. One frame then runs
    // so that the event is handled before the caller checks anything.
    void Finger(Engine::PlatformEvent::Kind kind, Engine::Component* on) {
        auto corners = dynamic_cast<Engine::RectTransform*>(on->transform())->GetWorldCorners();
        rt().Get<Engine::Input>()->Queue({kind, 0, Engine::Vector2((corners[0] + corners[2]) * 0.5f)});
        Frames(1);
    }
};

TEST_F(SkillPanelsTest, TheShowHasACardPerSkillUpToThree) {
    struct Case {
        std::vector<std::string> skills;
        std::vector<bool> cards;
    };
    // The panel has three cards: a single skill leaves two of them off, and a fourth skill gets
    // none.
    const Case cases[] = {{{"Ricochet"}, {true, false, false}},
                          {{"Ricochet", "MultiShot", "CritMaster", "SideArrows"}, {true, true, true}}};
    for (const Case& c : cases) {
        auto* show =
            Make("templates/UI/Match/MatchStartPanel.json")->GetComponentInChildren<SkillShowPanel>(true);
        show->Initialize(Skills(c.skills));
        show->Show();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(show->Card(i)->gameObject()->activeSelf(), c.cards[size_t(i)]) << i;
        // Removes the whole canvas at once, so the next case starts without this panel.
        Engine::DestroyImmediate(show->transform()->root()->gameObject());
    }
}

TEST_F(SkillPanelsTest, HoldingOneSkillWaitsTheOthersAndAPressChoosesItOnce) {
    auto* panel = Make("templates/UI/Match/SkillSelectionPanel.json")->GetComponent<SkillSelectionPanel>();
    std::vector<std::string> chosen;
    // Collects every report, so a second one would show up as an extra name.
    panel->OnSkillSelected.Add([&](Skill s) { chosen.push_back(s->Name()); });
    const auto skills = Skills({"Ricochet", "MultiShot"});
    panel->Initialize(skills);
    Frames(1);
    ASSERT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(panel->Button(2)->gameObject()->activeSelf()) << "two skills, two buttons";
    ASSERT_EQ(panel->SkillPanels().size(), 2u);

    // While a finger rests on one button the others are off, so two fingers cannot choose two
    // skills.
    Finger(Engine::PlatformEvent::Kind::FingerDown, panel->Button(0));
    EXPECT_TRUE(panel->Button(0)->isEnabled());
    EXPECT_FALSE(panel->Button(1)->isEnabled());
    // Lifting on the same button completes the click; the choice itself is reported only after a
    // short delay.
    Finger(Engine::PlatformEvent::Kind::FingerUp, panel->Button(0));
    EXPECT_TRUE(panel->Button(1)->isEnabled()) << "the finger lifted";

    // Longer than the 0.2 s delay, so by now the choice has been reported and the panel has
    // closed.
    Seconds(0.3);
    EXPECT_EQ(chosen, std::vector<std::string>{skills[0]->Name()}) << "0.2 s after the click";
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // The handler is called directly because the closed panel can no longer be touched.
    panel->Button(1)->OnHeroSkillButtonPressed(skills[1]);
    EXPECT_EQ(chosen.size(), 1u) << "a press after the choice reaches no one";
}

}  // namespace
