/*
 * Checks the short-lived texts that pop up for damage, experience, souls and level-ups, from the
 * pools that hold them to their wording, place, colour and animation. The fixture builds one
 * object tree with the four managers on its root and one holder child for each. A test shows texts
 * through a manager's Instance(), steps the engine with Frames or Seconds, then reads the
 * switched-on children of that manager's holder. Timing matters, since a damage text drops out of
 * that list about half a second after it was shown.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>

#include "UI/TextParticles/DamageTextManager.h"
#include "UI/TextParticles/LevelUpTextManager.h"
#include "UI/TextParticles/XpSoulTextManager.h"
#include "UI/TextParticles/XpTextManager.h"
#include "engine/core/Find.h"
#include "engine/serialize/Instantiate.h"
#include "support/EngineFixture.h"
#include "support/Spawn.h"

namespace {

using namespace UI::TextParticles;
using Engine::Vector3;

class FloatingTextTest : public AqTest::EngineTest {
protected:
    void SetUp() override {
        AqTest::EngineTest::SetUp();
        // Each holder is known in two ways: the managers reach it through the id in their $ref
        // field, the tests through its name. So "damage" and "DamageTexts" are the same child, and
        // both must stay in step with the strings passed to Active.
        root = AqTest::Spawn(R"({
            "name": "TextParticles", "id": "root",
            "components": [
              {"$type": "DamageTextManager", "_damageTextPrefab": {"$asset": "templates/UI/DamageText.json"}, "_damageTextsHolder": {"$ref": "damage"}},
              {"$type": "XpTextManager", "_xpTextPrefab": {"$asset": "templates/UI/XpText.json"}, "_xpTextsHolder": {"$ref": "xp"}},
              {"$type": "XpSoulTextManager", "_xpTextPrefab": {"$asset": "templates/UI/XpSoulText.json"}, "_xpTextsHolder": {"$ref": "souls"}},
              {"$type": "LevelUpTextManager", "_levelUpTextPrefab": {"$asset": "templates/UI/LevelUpText.json"}, "_levelUpTextsHolder": {"$ref": "levels"}}],
            "children": [{"id": "damage", "name": "DamageTexts"}, {"id": "xp", "name": "XpTexts"},
                         {"id": "souls", "name": "XpSoulTexts"}, {"id": "levels", "name": "LevelUpTexts"}]})",
                             "arena");
        Frames(1);
    }
    // Switched-off children are pooled texts waiting for use, so they are skipped. The holder must
    // name an existing child of the root, and T must be a component of the texts directly below
    // it.
    template <class T>
    std::vector<T*> Active(const char* holder) {
        std::vector<T*> out;
        for (Engine::Transform* t : root->transform()->Find(holder)->children())
            if (t->gameObject()->activeSelf()) out.push_back(t->gameObject()->GetComponent<T>());
        return out;
    }
    Engine::GameObject* root = nullptr;
};

TEST(FloorToInt, RoundsDownAndSaturatesInsteadOfOverflowing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Rounding goes towards minus infinity, not towards zero: -12.5 gives -13 and -0.25 gives -1,
    // where a plain cast would give -12 and 0. 3e9 lies above INT_MAX (2147483647), and casting
    // it, an infinity or NaN to int is undefined in C++, so those inputs need results of their
    // own: the nearer limit, or 0 for NaN.
    const std::pair<float, int> cases[] = {
        {-12.0f, -12},   {-12.5f, -13},    {0.0f, 0},      {-0.0f, 0},      {7.9f, 7}, {-0.25f, -1},
        {3e9f, INT_MAX}, {-3e9f, INT_MIN}, {inf, INT_MAX}, {-inf, INT_MIN}, {nan, 0},
    };
    for (auto [value, expected] : cases) EXPECT_EQ(FloorToInt(value), expected) << value;
}

TEST_F(FloatingTextTest, TenOfEachKindWaitInTheirPools) {
    EXPECT_EQ(DamageTextManager::Instance()->pool().CountInactive(), 10);
    EXPECT_EQ(XpTextManager::Instance()->pool().CountInactive(), 10);
    EXPECT_EQ(XpSoulTextManager::Instance()->pool().CountInactive(), 10);
    EXPECT_EQ(LevelUpTextManager::Instance()->pool().CountInactive(), 10);
    // The soul manager is also an XpTextManager, so the two Instance() calls must still yield
    // separate objects; otherwise souls and plain experience would share one pool and holder.
    EXPECT_NE(static_cast<XpTextManager*>(XpSoulTextManager::Instance()), XpTextManager::Instance());
}

TEST_F(FloatingTextTest, DamageTextShowsTheNegatedHitRoundedDownAboveTheUnit) {
    auto* manager = DamageTextManager::Instance();
    // The sign is changed before rounding: 12.5 becomes -12.5 and then -13, not -12. The three
    // hits lie at least 5 units apart, so none gets the random offset used near the previous text.
    manager->ShowDamageText({3, 0, 4}, 12.5f, false);
    manager->ShowDamageText({8, 0, 4}, 12.0f, true);
    manager->ShowDamageText({0, 0, -6}, 0.0f, false);
    auto shown = Active<DamageText>("DamageTexts");
    ASSERT_EQ(shown.size(), 3u);
    // Pooled texts come back last-in first-out, so the order under the holder is the pool's; match by text.
    std::map<std::string, DamageText*> byText;
    for (DamageText* t : shown) byText[t->text()->text()] = t;
    // Stops the test if a label is absent, because byText[...] below would then insert a null
    // pointer and dereference it.
    ASSERT_TRUE(byText.count("-13") && byText.count("-12") && byText.count("0"));
    EXPECT_EQ(byText["-13"]->transform()->position(), Vector3(3, 0.8f, 4.5f))
        << "the usual 0.5 along z, 0.8 up";
    EXPECT_EQ(byText["-12"]->text()->color(), Engine::Color(1.0f, 74 / 255.0f, 61 / 255.0f))
        << "critical colour";
    EXPECT_EQ(byText["-13"]->text()->color(), Engine::Color::White());
}

TEST_F(FloatingTextTest, AHitNearThePreviousTextGetsARandomOffsetWithinOneUnit) {
    auto* manager = DamageTextManager::Instance();
    const Vector3 unit(2, 0, 2);
    manager->ShowDamageText(unit, 5, false);
    // Each hit lands 0.05 from the one before it, so all 16 in the loop count as near the previous
    // text, while the first call has no close neighbour.
    for (int i = 0; i < 8; ++i) {
        manager->ShowDamageText(unit + Vector3(0.05f, 0, 0), 5, false);
        manager->ShowDamageText(unit, 5, false);
    }
    int nearOnes = 0;
    for (DamageText* t : Active<DamageText>("DamageTexts")) {
        Vector3 offset = t->transform()->position() - Vector3(0, 0.8f, 0);
        // A text does not tell which of the two points it was shown for, so both distances are
        // worked out and it is enough that one of them is within a unit. The small margin absorbs
        // float rounding.
        Vector3 fromUnit = offset - unit, fromNeighbour = offset - (unit + Vector3(0.05f, 0, 0));
        if (fromUnit == Vector3(0, 0, 0.5f)) continue;  // the first one, far from the previous spawn
        ++nearOnes;
        EXPECT_EQ(fromUnit.y, 0.0f);
        EXPECT_TRUE(glm::length(fromUnit) <= 1.0f + 1e-5f || glm::length(fromNeighbour) <= 1.0f + 1e-5f);
    }
    EXPECT_EQ(nearOnes, 16);
}

TEST_F(FloatingTextTest, TextsReturnAfterHalfASecondAndTheDamagePoolKeepsTwenty) {
    auto* manager = DamageTextManager::Instance();
    for (int i = 0; i < 25; ++i) manager->ShowDamageText({float(i), 0, 0}, 1, false);
    // The 10 texts built in advance are used up first and 15 more are created, which makes 25.
    EXPECT_EQ(manager->pool().CountAll(), 25);
    Seconds(0.45);
    EXPECT_EQ(Active<DamageText>("DamageTexts").size(), 25u);
    Seconds(0.1);
    EXPECT_EQ(Active<DamageText>("DamageTexts").size(), 0u);
    // Checked at 0.55 s, when all 25 have been handed back: the pool keeps 20 and the other 5 are
    // no longer counted as inactive.
    EXPECT_EQ(manager->pool().CountInactive(), 20);
    Frames(1);
    EXPECT_EQ(root->transform()->Find("DamageTexts")->childCount(), 20) << "all but 20 left the holder";

    // The five beyond the pool's 20 wait aside: the next burst of 25 builds nothing new.
    auto key = [](const DamageText* t) {
        return (uint64_t(t->GetInstanceId().generation) << 32) | t->GetInstanceId().index;
    };
    std::set<uint64_t> first;
    // The true argument includes switched-off objects; at this point all 25 texts are off.
    for (auto* t : Engine::FindObjectsOfType<DamageText>(true)) first.insert(key(t));
    EXPECT_EQ(first.size(), 25u);
    // Damage runs from 0 to 24, so each text gets a label of its own, "0" to "-24". The critical
    // flag also differs from the first burst, so a reused text that kept its old wording or white
    // colour would be noticed.
    for (int i = 0; i < 25; ++i) manager->ShowDamageText({float(i), 0, 5}, float(i), true);
    auto shown = Active<DamageText>("DamageTexts");
    ASSERT_EQ(shown.size(), 25u) << "all back under the holder, switched on";
    std::set<std::string> texts;
    for (DamageText* t : shown) {
        EXPECT_TRUE(first.count(key(t))) << t->text()->text();
        EXPECT_TRUE(t->gameObject()->activeInHierarchy());
        EXPECT_EQ(t->text()->color(), Engine::Color(1.0f, 74 / 255.0f, 61 / 255.0f));
        texts.insert(t->text()->text());
    }
    EXPECT_EQ(texts.size(), 25u);
    EXPECT_TRUE(texts.count("-24") && texts.count("0"));
    Seconds(0.55);
    EXPECT_EQ(manager->pool().CountInactive(), 20);
    EXPECT_EQ(root->transform()->Find("DamageTexts")->childCount(), 20);
}

TEST_F(FloatingTextTest, SoulsUseTheSoulManagersTextsAndLevelUpsShowBothLabelsApart) {
    XpSoulTextManager::Instance()->ShowXpText({0, 0, 0}, 7.9f);
    XpTextManager::Instance()->ShowXpText({1, 0, 0}, 3);
    auto souls = Active<XpText>("XpSoulTexts");
    auto plain = Active<XpText>("XpTexts");
    ASSERT_EQ(souls.size(), 1u);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(souls[0]->text()->text(), "+7 XP");
    EXPECT_EQ(plain[0]->text()->text(), "+3 XP");
    EXPECT_EQ(souls[0]->transform()->position(), Vector3(0, 0.8f, 0.5f));
    EXPECT_NE(souls[0]->text()->color(), plain[0]->text()->color());

    auto* levels = LevelUpTextManager::Instance();
    // Both labels are shown at the same point and must land one unit apart along x, at -0.5 and
    // 0.5, so that a double level-up stays readable.
    levels->ShowLevelUpTextAttack({0, 0, 0});
    levels->ShowLevelUpTextSpeed({0, 0, 0});
    std::map<std::string, Vector3> at;
    for (LevelUpText* t : Active<LevelUpText>("LevelUpTexts"))
        at[t->text()->text()] = t->transform()->position();
    EXPECT_EQ(at["+ATK UP"], Vector3(-0.5f, 1.5f, 1.0f));
    EXPECT_EQ(at["+SPD UP"], Vector3(0.5f, 1.5f, 1.5f));
}

TEST_F(FloatingTextTest, TheTextAnimatesWhileShown) {
    DamageTextManager::Instance()->ShowDamageText({0, 0, 0}, 40, false);
    // The pointer stays usable for the 29 frames below because pooled texts are reused, not
    // rebuilt; at(0) throws if nothing was shown.
    DamageText* text = Active<DamageText>("DamageTexts").at(0);
    // The rise is played on the Label child, so its local position is read and not that of the
    // text's root.
    Engine::Transform* label = text->transform()->Find("Label");
    Frames(15);
    EXPECT_GT(label->localPosition().y, 10.0f) << "rising";
    Frames(14);
    EXPECT_LT(text->text()->color().a, 0.3f) << "fading out at the end";
}

}  // namespace
