/*
 * Plays the game headless with the same seed and input and compares 64-bit hashes of the resulting
 * state, so a drift in the last bit of a hashed float shows. PlaySandbox hashes the scene after a
 * fixed number of frames, PlayMatch the outcome of a scripted match. Each run builds its own
 * runtime on a fresh save folder, so nothing saved by one reaches the next, and folds its values
 * one by one into a running hash.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Application/Data/Progression/ProgressionDataManager.h"
#include "Game/GameManager.h"
#include "Game/Score/ScoreManager.h"
#include "Game/Unit/Enemy/Enemy.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "GameModule.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/PreferencesStore.h"
#include "support/EngineFixture.h"

namespace {

// The shifts of the running hash make order count: the same values mixed in another order
// generally give another result.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

// Copies the raw pattern, so the comparison is exact, with no tolerance: 0.0 and -0.0 count as
// different.
uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

Engine::RuntimeOptions Headless(uint64_t seed, const std::filesystem::path& save) {
    Engine::RuntimeOptions o;
    o.headless = true;
    o.contentRoot = AQ_CONTENT_DIR;
    o.saveDir = save;
    o.seed = seed;
    return o;
}

/// Plays the sandbox headless and hashes every object's name, activity and world pose.
uint64_t PlaySandbox(uint64_t seed, int frames) {
    auto save = AqTest::MakeTempDir("determinism");
    uint64_t h = 0;
    {
        // The inner scope destroys the runtime before its save folder is removed.
        Engine::Runtime rt(Headless(seed, save));
        rt.scenes().LoadSceneNow("scenes/CombatSandbox.json", Engine::LoadSceneMode::Single);
        rt.StepFrames(frames);
        rt.scenes().Visit(
            [&](Engine::GameObject* g) {
                // std::hash promises equal results only within one program run, so these hashes
                // can be compared with each other but not stored as expected values.
                h = Mix(h, std::hash<std::string>{}(g->name()));
                h = Mix(h, g->activeInHierarchy());
                Engine::Vector3 p = g->transform()->position();
                Engine::Quaternion q = g->transform()->rotation();
                for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) h = Mix(h, Bits(f));
                return false;
            },
            true);
    }
    std::filesystem::remove_all(save);
    return h;
}

void MixPose(uint64_t& h, const Engine::Transform& t) {
    Engine::Vector3 p = t.position();
    for (float f : {p.x, p.y, p.z}) h = Mix(h, Bits(f));
}

/// Plays a whole match on the first level from the splash screen's managers, with a scripted run of
/// the player's hero, to its reported end; hashes the heroes, the enemies, the ranking and the saved
/// progress.
uint64_t PlayMatch(uint64_t seed) {
    auto save = AqTest::MakeTempDir("determinism-match");
    uint64_t h = 0;
    {
        Engine::Runtime rt(Headless(seed, save));
        rt.scenes().LoadSceneNow(0);
        // The manager comes with scene 0, and the node has to be set before scene 2 loads the
        // match for it.
        Application::Data::Progression::ProgressionDataManager::Instance()->SetNode(1);
        rt.scenes().LoadSceneNow(2);
        Engine::ScriptedInput script;
        // After the start sequence, a run across the arena.
        script.Down(1300, {270, 300}).Drag(1301, {270, 300}, {400, 420}, 90).Up(1600, {400, 420});
        Engine::Input::Current()->SetScript(std::move(script));
        // Single steps stop the run on the very frame the match is reported; 60 * 200 = 12000
        // frames cap a match that does not end, which then fails the expectation after the loop.
        for (int frame = 0; frame < 60 * 200; ++frame) {
            rt.StepFrames(1);
            auto* match = Game::GameManager::Instance();
            if (match && match->IsReported()) break;
        }
        EXPECT_TRUE(Game::GameManager::Instance() && Game::GameManager::Instance()->IsReported());
        // Matches that end alike but on different frames still hash differently.
        h = Mix(h, uint64_t(Engine::Time::frameCount()));
        for (const auto& ref : Game::Unit::Hero::HeroManager::Instance()->Heroes()) {
            Game::Unit::Hero::Hero* hero = ref.Get();
            MixPose(h, *hero->transform());
            h = Mix(h, Bits(hero->health()->CurrentHp()));
            h = Mix(h, uint64_t(hero->TotalXp()));
            // Through int64_t a negative value gets a defined pattern: -1 becomes
            // 18446744073709551615.
            h = Mix(h, uint64_t(int64_t(hero->HeroScore()->Score())));
            h = Mix(h,
                    uint64_t(int64_t(Game::Score::ScoreManager::Instance()->RankByHero(hero->HeroIndex()))));
        }
        for (auto* enemy : Engine::FindObjectsOfType<Game::Unit::Enemy::Enemy>(true)) {
            h = Mix(h, enemy->gameObject()->activeInHierarchy());
            MixPose(h, *enemy->transform());
            if (enemy->health()) h = Mix(h, Bits(enemy->health()->CurrentHp()));
        }
        auto& store = Engine::PreferencesStore::Current();
        for (const char* key : {"Gold", "Node", "NodeAttempts1", "HelmMaterials", "ArmorMaterials",
                                "BootsMaterials", "CapeMaterials", "LocketMaterials", "RingMaterials"})
            h = Mix(h, uint64_t(store.GetInt(key)));
        h = Mix(h, std::hash<std::string>{}(store.GetString("Equipment")));
    }
    std::filesystem::remove_all(save);
    return h;
}

TEST(Determinism, SameSeedAndInputGiveTheSameWholeMatch) {
    Game::EnsureLinked();
    Engine::Log::Capture quiet;
    uint64_t first = PlayMatch(11);
    EXPECT_EQ(first, PlayMatch(11));
    // Without this, a hash that ignored the match altogether would pass the check above.
    EXPECT_NE(first, PlayMatch(12)) << "the hash sees what a seed changes";
}

TEST(Determinism, SameSeedAndFramesGiveTheSameSandbox) {
    Game::EnsureLinked();
    Engine::Log::Capture quiet;
    uint64_t first = PlaySandbox(7, 900);
    uint64_t second = PlaySandbox(7, 900);
    EXPECT_EQ(first, second);
}

}  // namespace
