#include <gtest/gtest.h>

#include <cstring>

#include "GameModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

/// Plays the sandbox headless and hashes every object's name, activity and world pose.
uint64_t PlaySandbox(uint64_t seed, int frames) {
    auto save = AqTest::MakeTempDir("determinism");
    Engine::RuntimeOptions o;
    o.headless = true;
    o.contentRoot = AQ_CONTENT_DIR;
    o.saveDir = save;
    o.seed = seed;
    uint64_t h = 0;
    {
        Engine::Runtime rt(o);
        rt.scenes().LoadSceneNow("scenes/CombatSandbox.json", Engine::LoadSceneMode::Single);
        rt.StepFrames(frames);
        rt.scenes().Visit(
            [&](Engine::GameObject* g) {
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

TEST(Determinism, SameSeedAndFramesGiveTheSameSandbox) {
    Game::EnsureLinked();
    Engine::Log::Capture quiet;
    uint64_t first = PlaySandbox(7, 900);
    uint64_t second = PlaySandbox(7, 900);
    EXPECT_EQ(first, second);
}

}  // namespace
