#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <regex>

#include "Application/Utils/SceneLoader.h"
#include "ContentFolder.h"
#include "Game/GameManager.h"
#include "GameModule.h"
#include "Options.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/platform/FrameClock.h"
#include "engine/render/Gizmos.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ErrorScreen.h"

namespace {
volatile std::sig_atomic_t g_interrupted = 0;
void OnSignal(int) {
    g_interrupted = 1;
}

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    std::smatch m;
    static const std::regex pattern(R"((\d{2,5})[xX](\d{2,5}))");
    if (!std::regex_match(text, m, pattern)) return false;
    width = std::stoi(m[1]);
    height = std::stoi(m[2]);
    return width >= 64 && height >= 64 && width <= 8192 && height <= 8192;
}

/// Why `folder` cannot be the game's content (empty when it can): the scenes come from its build list.
std::string ContentFolderProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec))
        return "the content folder '" + folder.string() + "' does not exist";
    if (!std::filesystem::is_directory(folder, ec))
        return "the content '" + folder.string() + "' is not a folder";
    if (!std::filesystem::is_regular_file(folder / "settings/build.json", ec))
        return "the content folder '" + folder.string() +
               "' has no settings/build.json (the list of its scenes)";
    return {};
}

/// Why a screenshot cannot be written to `file` (empty when it can): its folder must already exist, so
/// a mistyped path creates nothing.
std::string ScreenshotPathProblem(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return "'" + file.string() + "' is a folder, not a file";
    std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (!std::filesystem::is_directory(folder, ec))
        return "the folder '" + folder.string() + "' of '" + file.string() + "' does not exist";
    return {};
}
}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto code = ParseOptions(argc, argv, options)) return *code;

    Engine::Log::Level level = Engine::Log::Level::Info;
    Engine::Log::ParseLevel(options.logLevel, level);
    Engine::Log::SetLevel(level);
    Game::EnsureLinked();

    Engine::RuntimeOptions ro;
    ro.headless = options.headless;
    // A headless screenshot still needs GL: an invisible context on SDL's offscreen driver.
    ro.offscreen = options.headless && !options.screenshot.empty();
    if (!ParseWindowSize(options.window, ro.windowWidth, ro.windowHeight)) {
        Engine::Log::Error("--window: expected WIDTHxHEIGHT between 64x64 and 8192x8192, found '{0}'",
                           options.window);
        return 2;
    }
    if (!options.screenshot.empty()) {
        if (std::string problem = ScreenshotPathProblem(options.screenshot); !problem.empty()) {
            Engine::Log::Error("--screenshot: {0}", problem);
            return 2;
        }
    }
    ro.contentRoot = ContentFolder(options.contentDir);
    if (std::string problem = ContentFolderProblem(ro.contentRoot); !problem.empty()) {
        Engine::Log::Error("{0}{1}", options.contentDir.empty() ? "" : "--content: ", problem);
        return 2;
    }
    Engine::Log::Info("Content from '{0}'", ro.contentRoot.string());
    // A file in the folder's place would leave every store unusable: say so before the run starts.
    if (std::error_code ec; !options.saveDir.empty() && std::filesystem::exists(options.saveDir, ec) &&
                            !std::filesystem::is_directory(options.saveDir, ec)) {
        Engine::Log::Error("--save-dir: '{0}' is a file, not a folder", options.saveDir);
        return 2;
    }
    ro.saveDir = options.saveDir;
    if (options.seed) ro.seed = *options.seed;

    Engine::Gizmos::SetEnabled(options.gizmos);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Past a file-size limit a write should fail like a full disk, which the stores report and survive,
    // not kill the game.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        Engine::Runtime runtime(ro);
        Engine::Time::SetTimeScale(options.timeScale);
        Game::GameManager::ForceEnableHacks(options.devKeys);
        auto* display = runtime.Get<Engine::Display>();
        Engine::FrameClock clock;
        long long frame = 0;
        bool wantShot = !options.screenshot.empty();
        // Frames until the run should stop; an exit code when it must stop at once. A ContentError
        // leaves it at the end of the frame that met the error.
        auto runFrames = [&]() -> std::optional<int> {
            while (!g_interrupted && !runtime.quitRequested() &&
                   (!options.frames || frame < *options.frames)) {
                double dt = 1.0 / 60.0;
                if (!ro.headless) {
                    bool vsyncPaces = display && display->visible() && Engine::FrameRate::VSyncCount() > 0;
                    dt = clock.Tick(Engine::FrameRate::Target(), vsyncPaces);
                }
                ++frame;  // counted first: a frame that fails has still run
                runtime.Step(dt);
                if (Engine::Keyboard::GetKeyDown(Engine::KeyCode::F3))
                    Engine::Gizmos::SetEnabled(!Engine::Gizmos::Enabled());
                if (wantShot && frame == options.atFrame) {
                    auto* renderer = runtime.Get<Engine::RenderSystem>();
                    if (!renderer || !renderer->SaveScreenshot(options.screenshot)) return 1;
                    Engine::Log::Info("Wrote {0} (frame {1})", options.screenshot, frame);
                    wantShot = false;
                    if (!options.frames) break;
                }
            }
            return std::nullopt;
        };
        int exitCode = 0;
        try {
            if (!options.inputScript.empty()) {
                auto* input = runtime.Get<Engine::Input>();
                if (!input || !input->LoadScript(options.inputScript)) return 2;
            }
            int scene = options.scene.value_or(0);
            if (scene >= runtime.scenes().sceneCountInBuildSettings()) {
                Engine::Log::Error("No scene has build index {0} ('{1}' lists {2} scenes)", scene,
                                   (ro.contentRoot / "settings/build.json").string(),
                                   runtime.scenes().sceneCountInBuildSettings());
                return 2;
            }
            // The menu and the arena start as a player arriving there finds them: the first scene's
            // persistent managers (saved progress, fader, sound, music, telemetry) wake first and stay.
            // Other scenes (the maps, the combat sandbox with managers of its own) load alone.
            using Application::Utils::SceneLoader;
            if (scene == SceneLoader::MainMenuSceneIndex || scene == SceneLoader::ActionPhaseSceneIndex)
                runtime.scenes().LoadSceneNow(0);
            runtime.scenes().LoadSceneNow(scene);
            if (auto code = runFrames()) return *code;
        } catch (const Engine::ContentError& e) {
            // Bad content is fatal: a headless run stops; a window shows the error until the player
            // quits, and the run still fails.
            Engine::Log::Error("{0}", e.what());
            if (ro.headless) return 2;
            exitCode = 2;
            Engine::ErrorScreen::Show(runtime, e.what());
            for (bool done = false; !done;) {
                try {
                    if (auto code = runFrames()) return *code;
                    done = true;
                } catch (const Engine::ContentError& again) {
                    Engine::Log::Error("{0}", again.what());
                }
            }
        }
        Engine::Log::Info("Stopped after {0} frames", frame);
        if (wantShot) {
            // Asked for a picture and got none: that is a failed run, not a finished one.
            Engine::Log::Error("No screenshot: the run ended after {0} frames, before frame {1}", frame,
                               options.atFrame);
            return 1;
        }
        return exitCode;
    } catch (const Engine::ContentError& e) {
        Engine::Log::Error("{0}", e.what());
        return 2;
    } catch (const std::exception& e) {
        Engine::Log::Error("Fatal: {0}", e.what());
        return 1;
    }
    return 0;
}
