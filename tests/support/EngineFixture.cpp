#include "support/EngineFixture.h"

#include <unistd.h>
#include <atomic>
#include <cstdlib>

#include "GameModule.h"

namespace AqTest {

std::filesystem::path MakeTempDir(const std::string& hint) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("aq-" + hint + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::filesystem::path FixturesDir() {
    return AQ_FIXTURES_DIR;
}

void EngineTest::SetUp() {
    // Tests never open a visible window or a real sound card, however ctest was started.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    Game::EnsureLinked();
    saveDir_ = MakeTempDir("save");
    Engine::RuntimeOptions o;
    o.headless = true;
    o.contentRoot = ContentRoot();
    o.saveDir = saveDir_;
    o.seed = Seed();
    Configure(o);
    runtime_ = std::make_unique<Engine::Runtime>(o);
}

void EngineTest::TearDown() {
    runtime_.reset();
    std::error_code ec;
    std::filesystem::remove_all(saveDir_, ec);
}

void EngineTest::Restart() {
    Engine::RuntimeOptions o = runtime_->options();
    runtime_.reset();
    runtime_ = std::make_unique<Engine::Runtime>(o);
}

}  // namespace AqTest
