/*
 * Checks which handlers an Event calls, and in what order, when the list changes during a raise or
 * a listener is destroyed. Handlers are lambdas, removed by the token that Add returns, or member
 * functions, removed by object and method. Most tests log each call as text and compare the whole
 * log. A raise works on the handlers present when it began, but skips a component that is already
 * gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// The log must be set before the event is raised, as OnValue writes through it without a check.
struct Base {
    virtual ~Base() = default;
    std::vector<std::string>* log = nullptr;
    virtual void OnValue(int v) { log->push_back("base " + std::to_string(v)); }
};
struct Derived : Base {
    void OnValue(int v) override { log->push_back("derived " + std::to_string(v)); }
};

TEST(Event, RaisesOverASnapshotSoHandlersMayRemoveThemselvesAndOthers) {
    Engine::Event<int> e;
    std::vector<std::string> log;
    // Declared ahead of the handlers because the first lambda captures them by reference. It reads
    // a and b when the event is raised, by which time Add has filled them in.
    Engine::EventToken a, b, c;
    a = e.Add([&](int v) {
        log.push_back("a" + std::to_string(v));
        e.Remove(a);
        e.Remove(b);
        e.Add([&](int w) { log.push_back("late" + std::to_string(w)); });
    });
    b = e.Add([&](int v) { log.push_back("b" + std::to_string(v)); });
    c = e.Add([&](int v) { log.push_back("c" + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1"}))
        << "removed during the raise, still called by it";
    log.clear();
    // The first handler removed itself and b and added one more, so c and the late handler are
    // left, in the order they were added.
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"c2", "late2"}));
}

TEST(Event, ANestedRaiseSeesTheListAsItIsThenAndAHandlerSurvivesTheListGrowingUnderIt) {
    Engine::Event<int> e;
    std::vector<std::string> log;
    Engine::EventToken second;
    bool nested = false;
    e.Add([&](int v) {
        log.push_back("first" + std::to_string(v));
        // The nested raise calls this handler again. Returning here after logging stops it from
        // raising without end.
        if (nested) return;
        nested = true;
        e.Remove(second);
        // A hundred additions make the list grow while this handler is still running. Only the
        // last one logs, to keep the expected text short; i is captured by value because the loop
        // is over when the handler runs.
        for (int i = 0; i < 100; ++i)
            e.Add([&log, i](int w) {
                if (i == 99) log.push_back("added" + std::to_string(w));
            });
        e.Invoke(v + 10);
        log.push_back("first again" + std::to_string(v));  // its own state outlived the growth
    });
    second = e.Add([&](int v) { log.push_back("second" + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "first11", "added11", "first again1", "second1"}))
        << "the nested raise skips what was removed before it began and calls what was added; the outer "
           "one still calls the removed handler and not the added ones";
    // The first handler and the hundred added ones remain; second was removed during the raise.
    EXPECT_EQ(e.ListenerCount(), 101u);
}

TEST(Event, VirtualHandlerBindsToTheMostDerivedOverrideAndRemovesByEitherName) {
    Engine::Event<int> e;
    std::vector<std::string> log;
    Derived d;
    d.log = &log;
    // Added through the base class and removed below through the derived one. Both must be taken
    // as the same handler, or the removal would return false and leave it in the list.
    e.Add(static_cast<Base*>(&d), &Base::OnValue);
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"derived 1"}));
    EXPECT_TRUE(e.Remove(&d, &Derived::OnValue));
    EXPECT_FALSE(e.HasListeners());
}

TEST(Event, DoubleAddCallsTwiceAndRemovingAnAbsentHandlerDoesNothing) {
    Engine::Event<> e;
    int calls = 0;
    Base b;
    std::vector<std::string> log;
    b.log = &log;
    auto t = e.Add([&] { ++calls; });
    e.Add([&] { ++calls; });
    e.Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(e.Remove(t));
    // A token works once: its handler is already gone, and the other lambda must not be removed in
    // its place.
    EXPECT_FALSE(e.Remove(t));
    Engine::Event<int> f;
    EXPECT_FALSE(f.Remove(&b, &Base::OnValue));
    f.Add(&b, &Base::OnValue);
    f.Add(&b, &Base::OnValue);
    f.Invoke(3);
    EXPECT_EQ(log.size(), 2u);
    // With the same method added twice, one Remove takes away a single entry and leaves the other.
    EXPECT_TRUE(f.Remove(&b, &Base::OnValue));
    EXPECT_EQ(f.ListenerCount(), 1u);
}

class Listener : public Engine::Behaviour {
    AQ_COMPONENT(Listener, Engine::Behaviour)
public:
    int* calls = nullptr;  // outside the component, so that a call after its end would show
    void OnPing() { ++*calls; }
};

class EventOwners : public AqTest::EngineTest {};

// A handler bound to a component is called while the component lives (also in the frame of its
// destruction) and skipped once it is gone, whether it went alone or with its object; a lambda stays.
TEST_F(EventOwners, HandlerOfADestroyedComponentIsSkipped) {
    struct Case {
        const char* name;
        std::function<void(Listener*)> destroy;
    };
    const std::vector<Case> cases = {
        {"its object destroyed", [](Listener* l) { Engine::Destroy(l->gameObject()); }},
        {"the component destroyed", [](Listener* l) { Engine::Destroy(l); }},
        {"the component destroyed at once", [](Listener* l) { Engine::DestroyImmediate(l); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Event<> e;
        int calls = 0, lambdaCalls = 0;
        auto* l = Engine::GameObject::Create("L")->AddComponent<Listener>();
        l->calls = &calls;
        e.Add(l, &Listener::OnPing);
        e.Add([&] { ++lambdaCalls; });
        e.Invoke();
        EXPECT_EQ(calls, 1);
        c.destroy(l);
        e.Invoke();
        // Whether this raise still reached the component depends on the case: Destroy leaves it
        // alive until the frame ends, DestroyImmediate does not. The count is therefore noted
        // here, and the test asks only that it stops growing after the frame.
        int callsInTheLastFrame = calls;
        Frames(1);
        e.Invoke();  // under the sanitizer, a call into the freed component is a use after free
        EXPECT_EQ(calls, callsInTheLastFrame) << "not called once gone";
        // The lambda is called by all three raises, so a skipped neighbour doesn't cut a raise
        // short.
        EXPECT_EQ(lambdaCalls, 3);
        EXPECT_EQ(e.ListenerCount(), 2u) << "skipped, not removed";
    }
}

}  // namespace
