#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/PlatformEvent.h"

namespace Engine {

/// Timed finger and key events for end-to-end runs and tests, from code or from a JSON file:
///
///     {"units": "pixels" | "viewport",
///      "events": [{"frame": 30, "tap": [270, 480]},
///                 {"time": 1.5, "down": [100, 200], "finger": 1},
///                 {"frame": 40, "move": [120, 220], "finger": 1},
///                 {"frame": 41, "up": [120, 220], "finger": 1},
///                 {"frame": 50, "drag": {"from": [0.5, 0.2], "to": [0.7, 0.3], "frames": 10}},
///                 {"frame": 60, "key": "Space"}, {"frame": 61, "keyDown": "W"}, {"frame": 90, "keyUp":
///                 "W"}]}
///
/// A frame is counted from 1 (the first frame of the run); a time is unscaled seconds since start. A
/// tap and a key press last one frame (down, then up on the next frame); a drag moves once a frame.
/// Viewport units are fractions of the screen (0..1 from the bottom-left). Each event has a frame or a
/// time and exactly one action; frames, times, fingers and drag lengths are bounded (below), and an
/// unknown key is an error.
class ScriptedInput {
public:
    static constexpr long long MaxFrame = 2147483647;         ///< the last frame an event may name
    static constexpr double MaxTime = double(MaxFrame) / 60;  ///< seconds, the same moment
    static constexpr int MaxFinger = 9;                       ///< fingers 0 to 9: ten on the screen at once
    static constexpr int MaxDragFrames = 36000;  ///< ten minutes of a drag's moves at 60 a second

    ScriptedInput& Down(long long frame, Vector2 position, int finger = 0);
    ScriptedInput& Move(long long frame, Vector2 position, int finger = 0);
    ScriptedInput& Up(long long frame, Vector2 position, int finger = 0);
    ScriptedInput& Tap(long long frame, Vector2 position, int finger = 0);
    ScriptedInput& Drag(long long frame, Vector2 from, Vector2 to, int frames, int finger = 0);
    ScriptedInput& Key(long long frame, KeyCode key);
    ScriptedInput& KeyDown(long long frame, KeyCode key);
    ScriptedInput& KeyUp(long long frame, KeyCode key);

    /// Reads a script; throws ContentError naming the file and the event.
    static ScriptedInput FromFile(const std::filesystem::path& file);

    /// Moves the events due at this frame (or time) into `out`, in script order.
    void Poll(long long frame, double time, Vector2 screenSize, std::vector<PlatformEvent>& out);
    bool finished() const { return next_ >= events_.size(); }

private:
    struct Timed {
        long long frame = 0;         ///< due at this frame, or
        std::optional<double> time;  ///< at this time
        PlatformEvent event;
        bool viewport = false;
    };
    void Add(Timed t);
    std::vector<Timed> events_;
    size_t next_ = 0;
    bool sorted_ = true;
};

}  // namespace Engine
