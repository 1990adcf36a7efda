#include "Fuzz.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>

#include "GameModule.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace AqFuzz {
namespace fs = std::filesystem;

namespace {

fs::path ScratchDir(const std::string& hint) {
    auto dir = fs::temp_directory_path() / ("aq-fuzz-" + hint + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

fs::path MakeContentRoot() {
    // A copy, not links: the asset database keeps every path it resolves inside its folder.
    fs::path root = ScratchDir("content");
    fs::copy(AQ_FUZZ_CONTENT_DIR, root, fs::copy_options::recursive);
    return root;
}

// The scratch folders go when the process ends normally (libFuzzer's -runs and -max_total_time).
struct Scratch {
    fs::path content = MakeContentRoot();
    fs::path saves = ScratchDir("save");
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(content, ec);
        fs::remove_all(saves, ec);
    }
};

Scratch& Folders() {
    static Scratch scratch;
    return scratch;
}

}  // namespace

const fs::path& ContentRoot() {
    return Folders().content;
}

const fs::path& SaveDir() {
    return Folders().saves;
}

void ResetSaves() {
    for (const auto& entry : fs::directory_iterator(SaveDir())) fs::remove_all(entry.path());
}

void WriteContent(const std::string& contentPath, std::string_view text) {
    fs::path file = ContentRoot() / contentPath;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    if (!out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        std::abort();
    }
}

void Prepare() {
    static const bool prepared = [] {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        Game::EnsureLinked();
        // Readers warn about what they repair; a run prints nothing but faults.
        Engine::Log::SetLevel(Engine::Log::Level::Off);
        Folders();
        return true;
    }();
    (void)prepared;
}

Engine::Runtime& SharedRuntime() {
    static Engine::Runtime* runtime = [] {
        Prepare();
        Engine::RuntimeOptions o;
        o.headless = true;
        o.contentRoot = ContentRoot();
        o.saveDir = SaveDir();
        o.seed = 1;
        return new Engine::Runtime(o);
    }();
    return *runtime;
}

void ExpectContentErrorOnly(const std::function<void()>& read) {
    try {
        read();
    } catch (const Engine::ContentError& e) {
        // AQ_FUZZ_SHOW=1 prints what each input was refused for (to see that the seeds are read whole).
        if (std::getenv("AQ_FUZZ_SHOW")) std::fprintf(stderr, "refused: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fault: a reader let through %s\n", e.what());
        std::abort();
    }
}

void ExpectNoErrorLogged(const std::function<void()>& run) {
    Engine::Log::Capture capture(true);
    run();
    for (const auto& record : capture.Records())
        if (record.level == Engine::Log::Level::Error) {
            std::fprintf(stderr, "fault: logged an error: %s\n", record.text.c_str());
            std::abort();
        }
}

}  // namespace AqFuzz
