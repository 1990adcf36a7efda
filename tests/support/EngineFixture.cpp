/*
 * Gives each test a headless engine with a save folder of its own, and lets a test run one on a
 * scratch content folder. SetUp fills in the options, lets the fixture change them and starts the
 * runtime; TearDown ends it before deleting its folder. A fixture that overrides SetUp must call
 * this one before it spawns or steps anything.
 */
#include "support/EngineFixture.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>

#include "GameModule.h"

namespace AqTest {

// The process id separates tests running in parallel and the counter separates calls within one
// process, as in "aq-save-4711-0". A folder left by an earlier process with the same id is emptied
// first.
std::filesystem::path MakeTempDir(const std::string& hint) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("aq-" + hint + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

ScratchContent::ScratchContent() : root_(MakeTempDir("content")), save_(MakeTempDir("content-save")) {
    std::filesystem::copy(std::filesystem::path(AQ_CONTENT_DIR) / "settings", root_ / "settings",
                          std::filesystem::copy_options::recursive);
}

ScratchContent::~ScratchContent() {
    // The error code overloads keep a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
    std::filesystem::remove_all(save_, ec);
}

// The path must be relative, since joining an absolute one would drop root_.
void ScratchContent::Write(const std::filesystem::path& file, const std::string& text) const {
    std::filesystem::create_directories((root_ / file).parent_path());
    std::ofstream(root_ / file, std::ios::trunc) << text;
}

std::unique_ptr<Engine::Runtime> ScratchContent::Start() const {
    Engine::RuntimeOptions options;
    options.headless = true;
    options.contentRoot = root_;
    options.saveDir = save_;
    options.seed = 12345;
    return std::make_unique<Engine::Runtime>(options);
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
    // Runs after the defaults are set, so an override has the last word.
    Configure(o);
    runtime_ = std::make_unique<Engine::Runtime>(o);
}

void EngineTest::TearDown() {
    runtime_.reset();
    std::error_code ec;
    std::filesystem::remove_all(saveDir_, ec);
}

void EngineTest::Restart() {
    // The options are copied before the runtime that holds them is destroyed, and the old one ends
    // before the new one opens the same save folder.
    Engine::RuntimeOptions o = runtime_->options();
    runtime_.reset();
    runtime_ = std::make_unique<Engine::Runtime>(o);
}

}  // namespace AqTest
