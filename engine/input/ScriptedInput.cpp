/*
 * Builds a list of finger and key events, from chained calls or from a JSON file, and hands them
 * out as they fall due. The builders all end in Add, which marks the list unsorted; Poll sorts the
 * part not yet delivered and moves next_ past each event it hands over. FromFile checks each JSON
 * entry and feeds it to the same builders, then patches the events just added with the file's
 * units and, for entries given in seconds, with a time.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/serialize/Codec.h"

namespace Engine {

// Events may be added in any order, even after polling has begun; the next Poll sorts them in
// among those still waiting.
void ScriptedInput::Add(Timed t) {
    events_.push_back(std::move(t));
    sorted_ = false;
}

ScriptedInput& ScriptedInput::Down(long long frame, Vector2 p, int finger) {
    Add({frame, {}, {PlatformEvent::Kind::FingerDown, finger, p, KeyCode::None}});
    return *this;
}
ScriptedInput& ScriptedInput::Move(long long frame, Vector2 p, int finger) {
    Add({frame, {}, {PlatformEvent::Kind::FingerMove, finger, p, KeyCode::None}});
    return *this;
}
ScriptedInput& ScriptedInput::Up(long long frame, Vector2 p, int finger) {
    Add({frame, {}, {PlatformEvent::Kind::FingerUp, finger, p, KeyCode::None}});
    return *this;
}
ScriptedInput& ScriptedInput::Tap(long long frame, Vector2 p, int finger) {
    return Down(frame, p, finger).Up(frame + 1, p, finger);
}
ScriptedInput& ScriptedInput::Drag(long long frame, Vector2 from, Vector2 to, int frames, int finger) {
    // A count below 1 becomes 1, which also keeps the division below away from zero. A drag at
    // frame 50 over 10 frames goes down at 50, moves at 51 to 60, a tenth of the way each time,
    // and goes up at 61.
    frames = std::max(frames, 1);
    Down(frame, from, finger);
    for (int i = 1; i <= frames; ++i)
        Move(frame + i, from + (to - from) * (float(i) / float(frames)), finger);
    return Up(frame + frames + 1, to, finger);
}
ScriptedInput& ScriptedInput::Key(long long frame, KeyCode key) {
    return KeyDown(frame, key).KeyUp(frame + 1, key);
}
ScriptedInput& ScriptedInput::KeyDown(long long frame, KeyCode key) {
    Add({frame, {}, {PlatformEvent::Kind::KeyDown, 0, {}, key}});
    return *this;
}
ScriptedInput& ScriptedInput::KeyUp(long long frame, KeyCode key) {
    Add({frame, {}, {PlatformEvent::Kind::KeyUp, 0, {}, key}});
    return *this;
}

void ScriptedInput::Poll(long long frame, double time, Vector2 screenSize, std::vector<PlatformEvent>& out) {
    if (!sorted_) {
        // Due order; events due together keep the order they were added in.
        auto key = [](const Timed& t) { return t.time ? *t.time * 60.0 : double(t.frame); };
        // Only the undelivered tail is sorted, so next_ still separates delivered events from
        // waiting ones. A time is ranked as a frame at 60 a second: 1.5 seconds ranks as frame 90,
        // after frame 89 and before frame 91.
        std::stable_sort(events_.begin() + long(next_), events_.end(),
                         [&](const Timed& a, const Timed& b) { return key(a) < key(b); });
        sorted_ = true;
    }
    // Delivery stops at the first event not yet due, so the sorted order holds at other frame
    // rates too. At 30 frames a second an event at 1.5 seconds still waits for one set at frame
    // 60, though its own time has come by about frame 45.
    while (next_ < events_.size()) {
        const Timed& t = events_[next_];
        // The small allowance makes a time that falls just short through rounding count as due. A
        // frame that has already passed is due as well, so a late event comes out at the next
        // poll.
        bool due = t.time ? time + 1e-9 >= *t.time : t.frame <= frame;
        if (!due) break;
        PlatformEvent e = t.event;
        // Fractions become pixels only on delivery, using the screen size of that frame: (0.5,
        // 0.2) on a 540 by 960 screen gives (270, 192).
        if (t.viewport) e.position *= screenSize;
        out.push_back(e);
        ++next_;
    }
}

namespace {

// What an event may hold besides its one action: when it is due and which finger acts.
bool IsEventKey(const std::string& key) {
    return key == "frame" || key == "time" || key == "finger" || Serial::IsCommentKey(key);
}
const char* const Actions[] = {"tap", "down", "move", "up", "drag", "key", "keyDown", "keyUp"};

/// A whole number read at `key`, refused outside [min, max] with `what` in the message.
long long ReadBounded(const Json& e, const char* key, long long min, long long max, const char* what,
                      Serial::ReadContext& ctx) {
    Serial::ReadContext::Scope s(ctx, key);
    long long value = 0;
    Serial::Read(e[key], value, ctx);
    if (value < min || value > max)
        ctx.Fail(std::string("expected ") + what + " from " + std::to_string(min) + " to " +
                 std::to_string(max) + ", found " + std::to_string(value));
    return value;
}

}  // namespace

ScriptedInput ScriptedInput::FromFile(const std::filesystem::path& file) {
    std::error_code ec;
    // Checked first because on some systems a folder opens as a stream without an error. With the
    // error_code form a failed check does not throw, and the open below then reports the problem.
    if (std::filesystem::is_directory(file, ec))
        throw ContentError(file.string() + ": is a folder, not an input script");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string() + ": cannot open the input script");
    std::stringstream ss;
    ss << in.rdbuf();
    Json j = ParseJson(ss.str(), file.string());
    Serial::ReadContext ctx(file.string());
    if (!j.is_object() || !j.contains("events") || !j["events"].is_array())
        ctx.Fail("expected {\"events\": [...]}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "units" && it.key() != "events" && !Serial::IsCommentKey(it.key()))
            ctx.FailAt("/" + it.key(), "unknown key (expected units and events)");
    // One units setting covers the whole file; without it positions are pixels.
    bool viewport = false;
    if (j.contains("units")) {
        std::string units;
        Serial::ReadContext::Scope s(ctx, "units");
        Serial::Read(j["units"], units, ctx);
        if (units != "pixels" && units != "viewport") ctx.Fail("expected \"pixels\" or \"viewport\"");
        viewport = units == "viewport";
    }
    ScriptedInput script;
    Serial::ReadContext::Scope events(ctx, "events");
    for (size_t i = 0; i < j["events"].size(); ++i) {
        Serial::ReadContext::Scope s(ctx, i);
        const Json& e = j["events"][i];
        if (!e.is_object()) ctx.Fail("expected an event object");
        const char* action = nullptr;
        for (auto it = e.begin(); it != e.end(); ++it) {
            if (IsEventKey(it.key())) continue;
            auto known = std::find(std::begin(Actions), std::end(Actions), it.key());
            Serial::ReadContext::Scope ks(ctx, it.key());
            if (known == std::end(Actions))
                ctx.Fail(
                    "unknown key (expected frame, time, finger and one action: tap, "
                    "down, move, up, drag, key, keyDown or keyUp)");
            if (action) ctx.Fail(std::string("a second action: the event is a ") + action);
            // Points into the static table, so it stays valid after the loop. Being non-null is
            // also how a second action is noticed.
            action = *known;
        }
        // A string is built from `action` further down, so the code relies on this check ending
        // the read when no action was found.
        if (!action) ctx.Fail("expected one of tap, down, move, up, drag, key, keyDown, keyUp");
        if (!e.contains("frame") && !e.contains("time")) ctx.Fail("an event needs a \"frame\" or a \"time\"");
        if (e.contains("frame") && e.contains("time"))
            ctx.Fail("an event has a \"frame\" or a \"time\", not both");
        // An entry given in seconds leaves this at 0. The builders then place its events at frames
        // 0, 1 and so on, and those offsets are turned into seconds below.
        long long frame = 0;
        std::optional<double> time;
        if (e.contains("frame")) {
            frame = ReadBounded(e, "frame", 1, MaxFrame, "a frame", ctx);
        } else {
            Serial::ReadContext::Scope ts(ctx, "time");
            double t = 0;
            Serial::Read(e["time"], t, ctx);
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // refused too.
            if (!(t >= 0 && t <= MaxTime))
                ctx.Fail(Format("expected a time from 0 to {0} seconds, found {1}", int64_t(MaxTime), t));
            time = t;
        }
        int finger = e.contains("finger") ? int(ReadBounded(e, "finger", 0, MaxFinger, "a finger", ctx)) : 0;
        auto point = [&](const Json& owner, const char* key) {
            Vector2 p;
            Serial::ReadContext::Scope ps(ctx, key);
            Serial::Read(owner[key], p, ctx);
            return p;
        };
        auto key = [&](const char* name) {
            KeyCode k = KeyCode::None;
            Serial::ReadContext::Scope ks(ctx, name);
            Serial::Read(e[name], k, ctx);
            return k;
        };
        const std::string kind = action;
        // Marks where this entry's events begin, since one action can add several: a tap adds two,
        // and a drag over 10 frames adds twelve. The loop below must change only those.
        size_t first = script.events_.size();
        if (kind == "tap")
            script.Tap(frame, point(e, "tap"), finger);
        else if (kind == "down")
            script.Down(frame, point(e, "down"), finger);
        else if (kind == "move")
            script.Move(frame, point(e, "move"), finger);
        else if (kind == "up")
            script.Up(frame, point(e, "up"), finger);
        else if (kind == "drag") {
            Serial::ReadContext::Scope ds(ctx, "drag");
            const Json& d = e["drag"];
            if (!d.is_object() || !d.contains("from") || !d.contains("to"))
                ctx.Fail("expected {\"from\", \"to\", \"frames\"}");
            for (auto it = d.begin(); it != d.end(); ++it)
                if (it.key() != "from" && it.key() != "to" && it.key() != "frames" &&
                    !Serial::IsCommentKey(it.key())) {
                    Serial::ReadContext::Scope ks(ctx, it.key());
                    ctx.Fail("unknown key (expected from, to and frames)");
                }
            Vector2 from = point(d, "from"), to = point(d, "to");
            int frames = d.contains("frames")
                             ? int(ReadBounded(d, "frames", 1, MaxDragFrames, "a frame count", ctx))
                             : 10;
            script.Drag(frame, from, to, frames, finger);
        } else if (kind == "key")
            script.Key(frame, key("key"));
        else if (kind == "keyDown")
            script.KeyDown(frame, key("keyDown"));
        else
            script.KeyUp(frame, key("keyUp"));
        script.sorted_ = false;
        for (size_t k = first; k < script.events_.size(); ++k) {
            script.events_[k].viewport = viewport;
            if (time) {
                // Seconds-timed taps and presses release one frame (1/60 s) later.
                script.events_[k].time = *time + (script.events_[k].frame - frame) / 60.0;
            }
        }
        // A tap, a key or a drag ends frames after it starts: an end past the last frame would never
        // come, and the finger or key would stay down.
        const Timed& last = script.events_.back();
        // The builders add an action's events in rising order, so checking the last one covers
        // them all. A tap at frame 2147483647 would go up at 2147483648 and is refused, while a
        // lone down at that frame passes.
        if (time ? *last.time > MaxTime : last.frame > MaxFrame) {
            Serial::ReadContext::Scope ws(ctx, time ? "time" : "frame");
            ctx.Fail(Format("the {0} ends after the last frame ({1}, at {2} seconds)", kind, MaxFrame,
                            int64_t(MaxTime)));
        }
    }
    return script;
}

}  // namespace Engine
