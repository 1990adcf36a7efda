// --input scripts: read from their file, then played over a few frames and to the last frame.
#include <vector>

#include "Fuzz.h"
#include "engine/input/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Called only for its effect: the first call sets up the shared process state, and later calls
    // return at once.
    AqFuzz::SharedRuntime();
    const std::string file = "Fuzz-input.json";
    AqFuzz::WriteContent(file, AqFuzz::Text(data, size));
    AqFuzz::ExpectContentErrorOnly([&] {
        auto script = Engine::ScriptedInput::FromFile(AqFuzz::ContentRoot() / file);
        std::vector<Engine::PlatformEvent> events;
        const Engine::Vector2 screen(540, 960);
        // Two seconds at 60 frames a second, with the time kept in step with the frame number.
        for (long long frame = 1; frame <= 120; ++frame)
            script.Poll(frame, double(frame) / 60, screen, events);
        // Jumps to the largest frame and time, so events due after frame 120 must come out too.
        script.Poll(Engine::ScriptedInput::MaxFrame, Engine::ScriptedInput::MaxTime, screen, events);
        if (!script.finished()) {
            std::fprintf(stderr, "fault: events left after the last frame\n");
            std::abort();
        }
    });
    return 0;
}
