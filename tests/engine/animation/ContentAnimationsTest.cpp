/*
 * Loads the game's own animation controllers and behaviour trees, then plays the enemy and hero
 * controllers on bare objects and measures the model's scale, height and alpha. A probe on the
 * enemy takes the animation events, so the clips run without the game's components. The moving
 * poses are checked with inequalities, which leaves room to retune a clip while its motion stays
 * visible.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/behaviour/BehaviorTreeAsset.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/TypeRegistry.h"
#include "support/EngineFixture.h"
#include "support/Tint.h"

namespace ContentAnimTest {

/// Receives the unit controllers' animation events in place of the game's receivers.
class UnitEventProbe : public Engine::Behaviour {
    // These names must match the Function strings in the controllers, or their events would find
    // no receiver.
    AQ_COMPONENT(UnitEventProbe, Engine::Behaviour)
    AQ_METHODS(OnAppeared, OnHidden, HeroDieAnimationEnd)
public:
    std::vector<std::string> events;
    void OnAppeared() { events.push_back("OnAppeared"); }
    void OnHidden() { events.push_back("OnHidden"); }
    void HeroDieAnimationEnd() { events.push_back("HeroDieAnimationEnd"); }
};
AQ_REGISTER_COMPONENT(ContentAnimTest::UnitEventProbe)

}  // namespace ContentAnimTest

namespace {

using ContentAnimTest::UnitEventProbe;
using Engine::Animator;

class ContentAnimations : public AqTest::EngineTest {};

TEST_F(ContentAnimations, EveryControllerAndTreeOfTheGameLoads) {
    auto& db = Engine::AssetDatabase::Current();
    std::vector<std::string> files = db.List("animations");
    // Checked before the behaviours are added, so it speaks for the animations alone: an empty
    // listing would otherwise pass the loop below without loading one.
    EXPECT_FALSE(files.empty());
    for (const std::string& path : db.List("behaviours")) files.push_back(path);
    for (const std::string& path : files) EXPECT_NO_THROW(db.Load(path)) << path;
}

/// The unit clips move a unit's model visibly: an enemy appears from nothing, squashes when hit and
/// sinks and fades when it dies; a hero bobs while it runs.
TEST_F(ContentAnimations, UnitClipsAppearSquashSinkAndBob) {
    auto& db = Engine::AssetDatabase::Current();
    Engine::GameObject* enemy = Engine::GameObject::Create("Enemy");
    Engine::GameObject* model = Engine::GameObject::Create("Model", enemy->transform());
    auto* tint = model->AddComponent<AqTest::Tint>();
    auto* probe = enemy->AddComponent<UnitEventProbe>();
    auto* animator = enemy->AddComponent<Animator>();
    animator->SetController(db.Load<Engine::AnimatorController>("animations/Enemy.json"));
    Frames(1);
    EXPECT_EQ(model->transform()->localScale(), Engine::Vector3(0)) << "hidden until it appears";
    animator->SetTrigger("Appear");
    // Stops while the clip is still playing, because the scale has to be caught above 1 before it
    // settles.
    Frames(18);
    EXPECT_GT(model->transform()->localScale().x, 1.0f) << "the appear overshoots";
    Frames(20);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(Animator::StringToHash("Idle")));
    animator->SetTrigger("Hit");
    Frames(6);
    EXPECT_GT(model->transform()->localScale().x, 1.15f);
    EXPECT_LT(model->transform()->localScale().y, 0.85f);
    // Triggered while the squash is still on, so dying must also work from the middle of a hit.
    animator->SetTrigger("Die");
    Frames(50);
    EXPECT_LT(model->transform()->localPosition().y, -0.6f);
    EXPECT_LT(tint->color.a, 0.05f);
    // The whole list is compared, so an event that fired twice or out of order would fail too.
    EXPECT_EQ(probe->events, (std::vector<std::string>{"OnAppeared", "OnHidden"}));

    Engine::GameObject* hero = Engine::GameObject::Create("Hero");
    Engine::GameObject* body = Engine::GameObject::Create("Model", hero->transform());
    body->AddComponent<AqTest::Tint>();
    auto* heroAnimator = hero->AddComponent<Animator>();
    heroAnimator->SetController(db.Load<Engine::AnimatorController>("animations/Hero.json"));
    heroAnimator->SetBool("Run", true);
    // Each starts at the far end, so the first sample replaces both as long as the model stays
    // between -1 and 1.
    float lowest = 1, highest = -1;
    // Sampling each frame for half a second finds the span of the bob without relying on where in
    // its cycle it starts.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        lowest = std::min(lowest, body->transform()->localPosition().y);
        highest = std::max(highest, body->transform()->localPosition().y);
    }
    EXPECT_GT(highest - lowest, 0.08f) << "the run bob";
}

}  // namespace
