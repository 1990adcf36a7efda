#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Exceptions.h"
#include "engine/serialize/Codec.h"

namespace Engine {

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
        std::stable_sort(events_.begin() + long(next_), events_.end(),
                         [&](const Timed& a, const Timed& b) { return key(a) < key(b); });
        sorted_ = true;
    }
    while (next_ < events_.size()) {
        const Timed& t = events_[next_];
        bool due = t.time ? time + 1e-9 >= *t.time : t.frame <= frame;
        if (!due) break;
        PlatformEvent e = t.event;
        if (t.viewport) e.position *= screenSize;
        out.push_back(e);
        ++next_;
    }
}

ScriptedInput ScriptedInput::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string() + ": cannot open the input script");
    std::stringstream ss;
    ss << in.rdbuf();
    Json j = ParseJson(ss.str(), file.string());
    Serial::ReadContext ctx(file.string());
    if (!j.is_object() || !j.contains("events") || !j["events"].is_array())
        ctx.Fail("expected {\"events\": [...]}");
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
        long long frame = 0;
        std::optional<double> time;
        int finger = 0;
        if (e.contains("frame"))
            Serial::Read(e["frame"], frame, ctx);
        else if (e.contains("time")) {
            double t = 0;
            Serial::Read(e["time"], t, ctx);
            time = t;
        } else
            ctx.Fail("an event needs a \"frame\" or a \"time\"");
        if (e.contains("finger")) Serial::Read(e["finger"], finger, ctx);
        auto point = [&](const char* key) {
            Vector2 p;
            Serial::ReadContext::Scope ps(ctx, key);
            Serial::Read(e[key], p, ctx);
            return p;
        };
        auto key = [&](const char* name) {
            KeyCode k = KeyCode::None;
            Serial::ReadContext::Scope ks(ctx, name);
            Serial::Read(e[name], k, ctx);
            return k;
        };
        size_t first = script.events_.size();
        if (e.contains("tap"))
            script.Tap(frame, point("tap"), finger);
        else if (e.contains("down"))
            script.Down(frame, point("down"), finger);
        else if (e.contains("move"))
            script.Move(frame, point("move"), finger);
        else if (e.contains("up"))
            script.Up(frame, point("up"), finger);
        else if (e.contains("drag")) {
            Serial::ReadContext::Scope ds(ctx, "drag");
            const Json& d = e["drag"];
            if (!d.is_object() || !d.contains("from") || !d.contains("to"))
                ctx.Fail("expected {\"from\", \"to\", \"frames\"}");
            Vector2 from, to;
            int frames = 10;
            Serial::Read(d["from"], from, ctx);
            Serial::Read(d["to"], to, ctx);
            if (d.contains("frames")) Serial::Read(d["frames"], frames, ctx);
            script.Drag(frame, from, to, frames, finger);
        } else if (e.contains("key"))
            script.Key(frame, key("key"));
        else if (e.contains("keyDown"))
            script.KeyDown(frame, key("keyDown"));
        else if (e.contains("keyUp"))
            script.KeyUp(frame, key("keyUp"));
        else
            ctx.Fail("expected one of tap, down, move, up, drag, key, keyDown, keyUp");
        script.sorted_ = false;
        for (size_t k = first; k < script.events_.size(); ++k) {
            script.events_[k].viewport = viewport;
            if (time) {
                // Seconds-timed taps and presses release one frame (1/60 s) later.
                script.events_[k].time = *time + (script.events_[k].frame - frame) / 60.0;
            }
        }
    }
    return script;
}

}  // namespace Engine
