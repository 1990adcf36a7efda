/*
 * Checks coroutines owned by a component: when a wait ends, what stops a routine, and what becomes
 * of an exception thrown in one. StartRoutine runs the body at once up to its first unfinished
 * wait, and later frames resume it when that wait is over. The routines report through pointers to
 * a test's local counters and vectors, and the tests compare frame numbers, counts or the order of
 * entries.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Recorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using Engine::GameObject;
using Engine::Routine;
using Engine::Time;

namespace {

class Routines : public AqTest::EngineTest {
protected:
    AqTest::Recorder* owner = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        owner = GameObject::Create("Owner")->AddComponent<AqTest::Recorder>();
    }
};

// Notes the frame number on both sides of the wait, so that the difference is the wait's length in
// frames.
Routine WaitThenMark(float seconds, std::vector<uint64_t>* frames) {
    frames->push_back(Time::frameCount());
    co_await Engine::WaitForSeconds(seconds);
    frames->push_back(Time::frameCount());
}

TEST_F(Routines, WaitForSecondsResumesOnTheFirstFrameAtOrPastItsTime) {
    struct Case {
        float seconds;
        uint64_t framesLater;
    };
    // 1/60 s frames: a wait of 0 still takes one frame; exactly one frame's time takes one frame.
    for (Case c : {Case{0.0f, 1}, Case{-1.0f, 1}, Case{1.0f / 60.0f, 1}, Case{0.02f, 2}, Case{0.5f, 30},
                   Case{1.0f, 60}}) {
        SCOPED_TRACE(c.seconds);
        Frames(1);
        std::vector<uint64_t> frames;
        owner->StartRoutine(WaitThenMark(c.seconds, &frames));
        ASSERT_EQ(frames.size(), 1u) << "a routine runs at once up to its first wait";
        // Two frames more than needed, so that a late resume shows up as a wrong difference and
        // not as a missing entry. For 0.02 s, one frame gives 0.0167 s, which is too short, and
        // two give 0.0333 s, so 2 is expected.
        Frames(int(c.framesLater) + 2);
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[1] - frames[0], c.framesLater);
    }
}

// Has no end of its own: the count is 1 as soon as it starts and grows by one with each frame that
// resumes it.
Routine Counter(int* count) {
    for (;;) {
        ++*count;
        co_await Engine::NextFrame();
    }
}

TEST_F(Routines, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
    int count = 0;
    owner->StartRoutine(Counter(&count));
    owner->SetEnabled(false);
    Frames(3);
    // One from the start and three from the frames, although the component was disabled.
    EXPECT_EQ(count, 4);
    owner->gameObject()->SetActive(false);
    // Switched on again before any frame runs, to show that the routine was ended by the
    // switch-off and not merely paused.
    owner->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(rt().routines().Count(), 0u);
}

TEST_F(Routines, StartOnAnInactiveObjectIsRefused) {
    owner->gameObject()->SetActive(false);
    int count = 0;
    Engine::Log::Capture capture;
    auto handle = owner->StartRoutine(Counter(&count));
    EXPECT_FALSE(handle);
    // The refusal comes before the body runs, so not even the first increment happens.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(capture.Count(Engine::Log::Level::Error, "inactive"), 1u);
}

Routine StopsAllThenContinues(AqTest::Recorder* self, std::vector<std::string>* log) {
    log->push_back("before");
    // A coroutine can be suspended only at a co_await, so the lines up to the next one still run
    // after the stop.
    self->StopAllRoutines();
    log->push_back("goes on until its next wait");
    co_await Engine::NextFrame();
    log->push_back("never");
}

TEST_F(Routines, StopAllFromInsideEndsTheCallerAtItsNextWait) {
    std::vector<std::string> log;
    int count = 0;
    owner->StartRoutine(Counter(&count));
    owner->StartRoutine(StopsAllThenContinues(owner, &log));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "goes on until its next wait"}));
    // The counter ran once when started and was stopped before any frame could resume it.
    EXPECT_EQ(count, 1);
}

Routine Inner(std::vector<std::string>* log) {
    log->push_back("inner start");
    co_await Engine::NextFrame();
    log->push_back("inner end");
}

Routine Outer(std::vector<std::string>* log) {
    log->push_back("outer start");
    // Inner starts at once, inside the caller's own stretch, and the caller goes on in the same
    // frame in which Inner ends.
    co_await Inner(log);
    log->push_back("outer after inner");
}

TEST_F(Routines, NestedRoutineRunsInsideTheCaller) {
    std::vector<std::string> log;
    owner->StartRoutine(Outer(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    Frames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after inner"}));
    EXPECT_EQ(rt().routines().Count(), 0u);
}

// The tag is taken by value because the coroutine reads it after its first wait, when a temporary
// passed by the caller is gone.
Routine Tagged(std::string tag, std::vector<std::string>* log) {
    co_await Engine::NextFrame();
    log->push_back(tag);
}

TEST_F(Routines, ResumeInStartOrderAndStopOne) {
    std::vector<std::string> log;
    owner->StartRoutine(Tagged("a", &log));
    auto b = owner->StartRoutine(Tagged("b", &log));
    owner->StartRoutine(Tagged("c", &log));
    owner->StopRoutine(b);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}

TEST_F(Routines, AFinishedRoutinesHandleStopsNothingStartedAfterIt) {
    // Finished routines' bookkeeping is reused by later starts: an old handle must not reach them.
    std::vector<std::string> log;
    auto a = owner->StartRoutine(Tagged("a", &log));
    auto b = owner->StartRoutine(Tagged("b", &log));
    Frames(1);
    auto c = owner->StartRoutine(Tagged("c", &log));
    owner->StartRoutine(Tagged("d", &log));
    owner->StartRoutine(Tagged("e", &log));
    // a and b have finished by now and c is still waiting, so just the third of these calls has
    // something to stop.
    owner->StopRoutine(a);
    owner->StopRoutine(b);
    owner->StopRoutine(c);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "d", "e"})) << "in start order; only c stopped";
}

Routine WaitsUntil(bool* flag, int* done) {
    co_await Engine::WaitUntil([flag] { return *flag; });
    ++*done;
}

TEST_F(Routines, WaitUntilTestsOnceAFrameAndPassesAtOnceWhenTrue) {
    bool flag = false;
    int done = 0;
    owner->StartRoutine(WaitsUntil(&flag, &done));
    Frames(2);
    EXPECT_EQ(done, 0);
    flag = true;
    Frames(1);
    EXPECT_EQ(done, 1);
    // The condition already holds, so the routine runs to its end inside StartRoutine, and done is
    // 2 without another frame.
    owner->StartRoutine(WaitsUntil(&flag, &done));
    EXPECT_EQ(done, 2);
}

Routine Throws() {
    // Waits first, so that the exception is thrown when a frame resumes the routine and not inside
    // StartRoutine.
    co_await Engine::NextFrame();
    throw std::runtime_error("routine failed");
}

TEST_F(Routines, ExceptionEndsTheRoutineWithAnError) {
    Engine::Log::Capture capture;
    owner->StartRoutine(Throws());
    Frames(2);
    EXPECT_EQ(capture.Count(Engine::Log::Level::Error, "routine failed"), 1u);
    EXPECT_EQ(rt().routines().Count(), 0u);
}

TEST_F(Routines, DestroyingTheOwnerStopsItsRoutines) {
    int count = 0;
    owner->StartRoutine(Counter(&count));
    Engine::Destroy(owner->gameObject());
    Frames(3);
    EXPECT_EQ(count, 2) << "it resumes once more in the frame that ends with the destruction";
    EXPECT_EQ(rt().routines().Count(), 0u);
}

// Runs a given function a single time from inside a fixed step, so a test can start a routine at
// that point of the frame.
class FixedStarter : public Engine::Behaviour {
    AQ_COMPONENT(FixedStarter, Engine::Behaviour)
public:
    std::function<void(FixedStarter&)> once;
    void FixedUpdate() override {
        if (!once) return;
        // Moved out and cleared before the call: a moved-from std::function has no specified
        // content, and the function may store a new one in once while it runs.
        auto f = std::move(once);
        once = nullptr;
        f(*this);
    }
};

TEST_F(Routines, AWaitStartedInAFixedStepAfterALongFrameLastsItsTime) {
    auto* starter = GameObject::Create("Fixed")->AddComponent<FixedStarter>();
    Frames(2);
    rt().Step(0.3);  // more fixed steps than a frame runs: the rest are dropped
    double startedAt = -1, resumedAt = -1;
    starter->once = [&](FixedStarter& self) {
        startedAt = Time::timeAsDouble();
        // The pointer is passed as a parameter and not captured. Parameters are kept with the
        // coroutine, while captures live in the lambda object, which is gone after this statement
        // although the routine still has to resume.
        self.StartRoutine([](double* resumed) -> Routine {
            co_await Engine::WaitForSeconds(0.5f);
            *resumed = Time::timeAsDouble();
        }(&resumedAt));
    };
    double frameTimeAtStart = 0;
    for (int i = 0; i < 60 && resumedAt < 0; ++i) {
        Frames(1);
        // Read after the frame and not inside a fixed step, so it gives the frame's time to set
        // against startedAt, which was read on the fixed clock.
        if (startedAt >= 0 && frameTimeAtStart == 0) frameTimeAtStart = Time::timeAsDouble();
    }
    ASSERT_GE(resumedAt, 0) << "the wait never ended";
    EXPECT_NEAR(startedAt, frameTimeAtStart, 0.021) << "the fixed clock keeps up with frame time";
    // Measured from the frame's time: if the fixed clock had fallen behind after the long frame,
    // the wait would end too early by that clock.
    EXPECT_GE(resumedAt - frameTimeAtStart, 0.5 - 0.021);
}

// wait is taken by value so that the coroutine keeps its own copy of the callable.
Routine MarkAroundWait(std::function<Routine()> wait, std::vector<uint64_t>* frames) {
    frames->push_back(Time::frameCount());
    Routine waiting = wait();
    co_await waiting;
    frames->push_back(Time::frameCount());
}

// Started inside a frame's Update or FixedUpdate, a wait of one frame or of no time ends on the next
// frame, not in the routine phase of the frame that started it.
TEST_F(Routines, AWaitStartedDuringAFrameEndsOnTheNextFrame) {
    struct Wait {
        const char* name;
        std::function<Routine()> wait;
    };
    const std::vector<Wait> waits = {
        {"NextFrame", []() -> Routine { co_await Engine::NextFrame(); }},
        {"WaitForSeconds(0)", []() -> Routine { co_await Engine::WaitForSeconds(0); }},
        {"WaitForSeconds(a frame)", []() -> Routine { co_await Engine::WaitForSeconds(1.0f / 60); }},
        {"WaitForSecondsRealtime(0)", []() -> Routine { co_await Engine::WaitForSecondsRealtime(0); }},
    };
    auto* fixed = GameObject::Create("Fixed")->AddComponent<FixedStarter>();
    for (const Wait& w : waits) {
        for (const char* phase : {"Update", "FixedUpdate"}) {
            SCOPED_TRACE(testing::Message() << w.name << " started in " << phase);
            std::vector<uint64_t> frames;
            // Takes the base class, so the same function serves the Recorder's Update hook and the
            // FixedStarter.
            auto start = [&](Engine::Behaviour& self) { self.StartRoutine(MarkAroundWait(w.wait, &frames)); };
            if (phase == std::string("Update")) {
                owner->onUpdate = [&](AqTest::Recorder& self) {
                    owner->onUpdate = nullptr;
                    start(self);
                };
            } else {
                fixed->once = start;
            }
            // A frame need not contain a fixed step, so the start may come later than the first
            // frame; the loop ends once both marks are there.
            for (int i = 0; i < 4 && frames.size() < 2; ++i) Frames(1);
            ASSERT_EQ(frames.size(), 2u);
            EXPECT_EQ(frames[1] - frames[0], 1u);
        }
    }
}

// Time scale 0.5: WaitForSeconds counts scaled time and takes twice as many frames, the real-time wait
// does not.
TEST_F(Routines, WaitForSecondsCountsScaledTimeAndTheRealtimeWaitDoesNot) {
    Time::SetTimeScale(0.5f);
    // With the two clocks apart before the waits begin, a wait that took its start from one clock
    // and its end from the other would finish on the wrong frame.
    Frames(30);  // scaled time now trails real time by a quarter of a second
    std::vector<uint64_t> scaled, real;
    owner->StartRoutine(MarkAroundWait([]() -> Routine { co_await Engine::WaitForSeconds(0.5f); }, &scaled));
    owner->StartRoutine(
        MarkAroundWait([]() -> Routine { co_await Engine::WaitForSecondsRealtime(0.5f); }, &real));
    // Enough for the longer wait, which takes 60 frames.
    Frames(70);
    ASSERT_EQ(scaled.size(), 2u);
    ASSERT_EQ(real.size(), 2u);
    EXPECT_EQ(scaled[1] - scaled[0], 60u) << "0.5 s of scaled time in 1/120 s steps";
    EXPECT_EQ(real[1] - real[0], 30u);
}

}  // namespace
