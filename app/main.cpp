#include <csignal>
#include <cstdio>
#include <exception>

#include "GameModule.h"
#include "Options.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace {
volatile std::sig_atomic_t g_interrupted = 0;
void OnSignal(int) { g_interrupted = 1; }
}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto code = ParseOptions(argc, argv, options)) return *code;

    Engine::Log::Level level = Engine::Log::Level::Info;
    Engine::Log::ParseLevel(options.logLevel, level);
    Engine::Log::SetLevel(level);
    Game::EnsureLinked();

    Engine::RuntimeOptions ro;
    ro.headless = true;
    if (!options.headless) Engine::Log::Info("This build has no window yet: running headless");
    ro.contentRoot = options.contentDir.empty() ? AQ_DEFAULT_CONTENT_DIR : options.contentDir;
    ro.saveDir = options.saveDir;
    if (options.seed) ro.seed = *options.seed;

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    try {
        Engine::Runtime runtime(ro);
        int scene = options.scene.value_or(0);
        if (scene >= runtime.scenes().sceneCountInBuildSettings()) {
            Engine::Log::Error("No scene has build index {0} (there are {1})", scene,
                               runtime.scenes().sceneCountInBuildSettings());
            return 2;
        }
        runtime.scenes().LoadSceneNow(scene);
        long long frame = 0;
        while (!g_interrupted && !runtime.quitRequested() && (!options.frames || frame < *options.frames)) {
            runtime.Step(1.0 / 60.0);
            ++frame;
        }
        Engine::Log::Info("Stopped after {0} frames", frame);
    } catch (const Engine::ContentError& e) {
        Engine::Log::Error("{0}", e.what());
        return 2;
    } catch (const std::exception& e) {
        Engine::Log::Error("Fatal: {0}", e.what());
        return 1;
    }
    return 0;
}
