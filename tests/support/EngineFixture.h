#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "support/Paths.h"

namespace AqTest {

/// A fresh, empty folder under the system's temporary folder, removed by the fixture.
std::filesystem::path MakeTempDir(const std::string& hint);

/// A content folder of a test's own holding the shipped settings and what the test writes into it, for
/// feeding a reader bad files; Start() runs a headless engine on it (and a save folder of its own).
class ScratchContent {
public:
    ScratchContent();
    ~ScratchContent();
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;
    /// Writes `text` to `file` below the folder, replacing what was there.
    void Write(const std::filesystem::path& file, const std::string& text) const;
    std::unique_ptr<Engine::Runtime> Start() const;

private:
    std::filesystem::path root_, save_;
};

/// A headless engine per test, with its own save folder. Content comes from the game's content folder
/// unless a test overrides ContentRoot (fixtures live in tests/fixtures).
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual std::filesystem::path ContentRoot() const { return AQ_CONTENT_DIR; }
    virtual uint64_t Seed() const { return 12345; }
    /// Lets a fixture change the runtime's options (window size, offscreen GL for render tests).
    virtual void Configure(Engine::RuntimeOptions& /*options*/) const {}

    Engine::Runtime& rt() { return *runtime_; }
    void Frames(int count) { runtime_->StepFrames(count); }
    void Seconds(double seconds) { runtime_->StepSeconds(seconds); }
    /// Ends this runtime and starts a new one on the same save folder (a restart of the game).
    void Restart();

    std::filesystem::path saveDir_;
    std::unique_ptr<Engine::Runtime> runtime_;
};

std::filesystem::path FixturesDir();

}  // namespace AqTest
