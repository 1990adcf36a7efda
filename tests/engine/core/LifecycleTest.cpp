/*
 * Checks when component callbacks run, and in what order, by comparing a shared string log with
 * the sequence expected. A test builds a small object tree, attaches Recorder components that
 * append to the fixture's log, then changes activation, parentage or lifetime and steps frames.
 * The log keeps growing, so tests interested in the effect of a single change step a frame first
 * to get Start out of the way and then clear it. Hooks on a Recorder let a test act from inside a
 * callback, which is how changes in the middle of an activation or an update are reached.
 */
#include <gtest/gtest.h>

#include <map>

#include "Recorder.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "support/EngineFixture.h"

using AqTest::Recorder;
using Engine::GameObject;
using Log = std::vector<std::string>;

namespace {

class Lifecycle : public AqTest::EngineTest {
protected:
    // The log is attached after AddComponent returns, so on an active object Awake and OnEnable
    // have already passed unrecorded and the log begins at Start. On an inactive object the whole
    // sequence is recorded. A test that needs the callbacks run inside AddComponent passes the log
    // to the Recorder constructor instead.
    Recorder* Add(GameObject* g, const std::string& label) {
        // Adding to an inactive object defers Awake; to an active one runs it at once.
        auto* r = g->AddComponent<Recorder>();
        r->log = &log;
        r->label = label;
        return r;
    }
    // Recorders hold the address of this vector, so tests empty it in place between steps.
    Log log;
};

TEST_F(Lifecycle, ComponentAddedToActiveObjectWakesAtOnceAndStartsBeforeFirstUpdate) {
    GameObject* g = GameObject::Create("A");
    Recorder* r = g->AddComponent<Recorder>();
    r->log = &log;
    EXPECT_TRUE(log.empty()) << "Awake ran before the log was attached, as expected";
    // Two frames give one Start and two pairs of Update and LateUpdate: Start belongs to the first
    // frame and is not repeated.
    Frames(2);
    EXPECT_EQ(log, (Log{"R.Start", "R.Update", "R.LateUpdate", "R.Update", "R.LateUpdate"}));
}

// Awake comes before OnEnable, inside AddComponent on an active object and at the switch-on otherwise.
TEST_F(Lifecycle, AddComponentWakesBeforeItEnables) {
    struct Case {
        const char* name;
        bool objectActive, parentActive;
        // Log expected right after AddComponent; it is empty when the object or its parent is off.
        Log atAdd;
    };
    const std::vector<Case> cases = {
        {"active object", true, true, {"R.Awake", "R.OnEnable"}},
        {"inactive object", false, true, {}},
        {"under an inactive parent", true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("P");
        parent->SetActive(c.parentActive);
        GameObject* g = GameObject::Create("G", parent->transform());
        g->SetActive(c.objectActive);
        g->AddComponent<Recorder>(&log, "R");
        EXPECT_EQ(log, c.atAdd);
        // For the active case both calls change nothing, so the log must still hold one Awake and
        // one OnEnable. In the other two cases one of the calls makes the object active in the
        // hierarchy, and the callbacks held back at the add run then.
        parent->SetActive(true);
        g->SetActive(true);
        EXPECT_EQ(log, (Log{"R.Awake", "R.OnEnable"}));
        Engine::DestroyImmediate(parent);
        // Cleared after the destruction, so that what the recorder logs while it is torn down does
        // not reach the next case's comparison.
        log.clear();
    }
}

TEST_F(Lifecycle, InactiveObjectWakesWhenActivatedEvenWithDisabledComponent) {
    GameObject* g = GameObject::Create("A");
    g->SetActive(false);
    Recorder* r = Add(g, "R");
    // Awake depends on the object being active and not on the component's enabled flag, while
    // OnEnable, Start and Update need both. Switching the object on therefore adds Awake alone.
    r->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(log.empty());
    g->SetActive(true);
    EXPECT_EQ(log, (Log{"R.Awake"}));
    Frames(1);
    EXPECT_EQ(log, (Log{"R.Awake"})) << "a disabled component gets no Start or Update";
    // Enabling sends OnEnable; the Start still owed comes in the following frame, ahead of the
    // first Update.
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(log, (Log{"R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(Lifecycle, TableOfActivationChanges) {
    struct Case {
        const char* name;
        // Acts on a component that is awake, enabled and started, under an active parent.
        std::function<void(GameObject*, Recorder*)> act;
        Log expected;
    };
    std::vector<Case> cases = {
        {"deactivate", [](GameObject* g, Recorder*) { g->SetActive(false); }, {"R.OnDisable"}},
        {"deactivate twice",
         [](GameObject* g, Recorder*) {
             g->SetActive(false);
             // The object is already off, so the second call must not send another OnDisable.
             g->SetActive(false);
         },
         {"R.OnDisable"}},
        {"deactivate and reactivate",
         [](GameObject* g, Recorder*) {
             g->SetActive(false);
             g->SetActive(true);
         },
         {"R.OnDisable", "R.OnEnable"}},
        {"disable component", [](GameObject*, Recorder* r) { r->SetEnabled(false); }, {"R.OnDisable"}},
        {"disable while inactive",
         [](GameObject* g, Recorder* r) {
             g->SetActive(false);
             // Switching the object off has already sent OnDisable, so disabling the component
             // adds nothing. The switch-on after it sends no OnEnable, because the component is
             // now disabled.
             r->SetEnabled(false);
             g->SetActive(true);
         },
         {"R.OnDisable"}},
        {"deactivate parent",
         [](GameObject* g, Recorder*) { g->transform()->parent()->gameObject()->SetActive(false); },
         {"R.OnDisable"}},
        {"reparent under inactive",
         [](GameObject* g, Recorder*) {
             GameObject* off = GameObject::Create("Off");
             off->SetActive(false);
             // g stays switched on itself; it becomes inactive through its new parent alone, and
             // that must send OnDisable just as a direct switch-off does.
             g->transform()->SetParent(off->transform());
         },
         {"R.OnDisable"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("P");
        GameObject* g = GameObject::Create("G", parent->transform());
        Recorder* r = Add(g, "R");
        // This frame lets Start and the first Update pass before the log is cleared, so the
        // expected log holds just what act causes.
        Frames(1);
        log.clear();
        c.act(g, r);
        EXPECT_EQ(log, c.expected);
        Engine::Destroy(parent);
        // Destroy takes effect when a frame ends. The callbacks it logs here are removed by the
        // clear in the next round.
        Frames(1);
    }
}

// While a parent is switched on or off, a child's callback moves a child elsewhere: every child still
// ends in the state its parent implies, awake and updating under an active parent and silent under an
// inactive one.
TEST_F(Lifecycle, ReparentingInsideAChildsCallbackDuringActivationSkipsNoSibling) {
    struct Case {
        const char* name;
        bool activate;     // switch the parent on (else off)
        const char* hook;  // the child whose callback acts: Awake when switching on, OnDisable when off
        const char* moved;
        bool toActive;  // moved under an active root (else an inactive one)
    };
    const std::vector<Case> cases = {
        {"on: the first child leaves in its Awake", true, "A", "A", true},
        {"on: the first child's Awake moves the next under an inactive root", true, "A", "B", false},
        {"on: the middle child leaves in its Awake", true, "B", "B", false},
        {"off: the first child leaves in its OnDisable", false, "A", "A", true},
        {"off: the first child's OnDisable moves the next under an active root", false, "A", "B", true},
        {"off: the middle child leaves in its OnDisable", false, "B", "B", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("P");
        GameObject* on = GameObject::Create("On");
        GameObject* off = GameObject::Create("Off");
        off->SetActive(false);
        // With the parent off before the children exist, their Awake waits for the switch below.
        // In the "off" cases they are built active, so that there is an OnDisable to send.
        if (c.activate) parent->SetActive(false);
        std::map<std::string, GameObject*> children;
        Recorder* hook = nullptr;
        for (const char* name : {"A", "B", "C", "D"}) {
            children[name] = GameObject::Create(name, parent->transform());
            Recorder* r = Add(children[name], name);
            if (name == std::string(c.hook)) hook = r;
        }
        (c.activate ? hook->onAwake : hook->onDisable) = [&](Recorder&) {
            // This changes P's child list while SetActive on P is still working through it. If A
            // moves itself away, B slides into A's place, and a plain index walk would go on to C
            // and miss B.
            children.at(c.moved)->transform()->SetParent((c.toActive ? on : off)->transform());
        };
        // In the "off" cases this gets the children started and updating; in the "on" cases they
        // stay asleep. Clearing afterwards leaves just what follows the switch.
        Frames(1);
        log.clear();
        parent->SetActive(c.activate);
        // The switch itself sends no Update, so a frame is needed to tell updating children from
        // silent ones.
        Frames(1);
        for (auto& [name, g] : children) {
            SCOPED_TRACE(name);
            // The state expected comes from where the child hangs now. In the second case B sits
            // under Off and must not update, while A, C and D under P must.
            GameObject* holder = g->transform()->parent()->gameObject();
            EXPECT_EQ(holder == parent, name != c.moved) << "only the moved child has a new parent";
            EXPECT_EQ(g->activeInHierarchy(), holder->activeInHierarchy());
            bool updated = std::find(log.begin(), log.end(), name + ".Update") != log.end();
            EXPECT_EQ(updated, holder->activeInHierarchy()) << testing::PrintToString(log);
        }
        // Destroying an active child runs its OnDisable, so a hook left in place would move a
        // child again in the middle of the clean-up.
        hook->onAwake = hook->onDisable = nullptr;
        // The moved child hangs under On or Off by now, so destroying P alone would leave it
        // behind for the next case.
        for (GameObject* g : {parent, on, off}) Engine::Destroy(g);
        Frames(1);
    }
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Recorder* ra = Add(a, "A");
    Recorder* rb = Add(b, "B");
    // The Ref can be asked whether its target still exists, which the raw pointers b and rb cannot
    // once the frame has ended.
    Engine::Ref<Recorder> refB(rb);
    Frames(1);
    log.clear();
    // A updates before B, so B is marked for destruction before its own turn. B.Update and
    // B.LateUpdate are then both missing, and its OnDisable and OnDestroy come after A.LateUpdate.
    ra->onUpdate = [&](Recorder&) {
        Engine::Destroy(b);
        EXPECT_TRUE(refB) << "the object still answers until the frame ends";
        EXPECT_EQ(refB->label, "B");
    };
    Frames(1);
    EXPECT_EQ(log, (Log{"A.Update", "A.LateUpdate", "B.OnDisable", "B.OnDestroy"}))
        << "a destroyed object gets no further updates in its last frame";
    EXPECT_FALSE(refB);
}

TEST_F(Lifecycle, DestroySelfInAwakeSkipsEverythingElse) {
    GameObject* g = GameObject::Create("A");
    // Off during Add, so that the hook is in place before Awake runs.
    g->SetActive(false);
    Recorder* r = Add(g, "R");
    r->onAwake = [](Recorder& self) { Engine::Destroy(&self); };
    g->SetActive(true);
    Frames(2);
    // OnDisable is absent as well, since the OnEnable it would answer never ran.
    EXPECT_EQ(log, (Log{"R.Awake", "R.OnDestroy"}));
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(g->activeSelf()) << "only the component goes";
}

TEST_F(Lifecycle, ChildrenAreDestroyedWithTheirParentAndRefsGoEmpty) {
    GameObject* p = GameObject::Create("P");
    GameObject* c = GameObject::Create("C", p->transform());
    Engine::Ref<GameObject> refP(p), refC(c);
    Add(c, "C");
    // Just the parent is destroyed by name. The child's Start is still pending, yet the frame that
    // removes the child runs neither its Start nor its Update.
    Engine::Destroy(p);
    Frames(1);
    EXPECT_FALSE(refP);
    EXPECT_FALSE(refC);
    EXPECT_EQ(log, (Log{"C.OnDisable", "C.OnDestroy"}));
}

TEST_F(Lifecycle, StartOfComponentsCreatedDuringUpdateRunsNextFrame) {
    GameObject* a = GameObject::Create("A");
    Recorder* ra = Add(a, "A");
    Frames(1);
    log.clear();
    bool spawned = false;
    ra->onUpdate = [&](Recorder&) {
        // Without this flag A would create another B in its second Update.
        if (spawned) return;
        spawned = true;
        Add(GameObject::Create("B"), "B");
    };
    // The first frame logs A's two callbacks. The second opens with B.Start ahead of A.Update,
    // because a pending Start runs before the update pass and not just before the component's own
    // Update.
    Frames(2);
    // B woke inside A's Update (before its log was attached); it first updates in the next frame.
    EXPECT_EQ(log, (Log{"A.Update", "A.LateUpdate", "B.Start", "A.Update", "B.Update", "A.LateUpdate",
                        "B.LateUpdate"}));
}

TEST_F(Lifecycle, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    GameObject* a = GameObject::Create("A");
    Recorder* ra = Add(a, "A");
    // B updates after A, so B.Update in the log shows that A's exception did not cut the pass
    // short.
    Add(GameObject::Create("B"), "B");
    ra->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    Engine::Log::Capture capture;
    Frames(1);
    EXPECT_EQ(capture.Count(Engine::Log::Level::Error, "boom"), 1u);
    EXPECT_NE(std::find(log.begin(), log.end(), "B.Update"), log.end());
}

Engine::Routine FailsOnTheNextFrame() {
    // A routine's first stretch runs inside StartRoutine; waiting once moves the throw into a
    // frame, where the engine resumes it.
    co_await Engine::NextFrame();
    throw Engine::ContentError("data/X.json: /Hp: bad");
}

// Bad content is fatal wherever game code meets it: the frame still ends in order (other objects
// update, end-of-frame work runs), then Step throws it, naming the file.
TEST_F(Lifecycle, AContentErrorMetInsideAFrameIsThrownOnceTheFrameHasEnded) {
    const auto fail = [](Recorder&) { throw Engine::ContentError("data/X.json: /Hp: bad"); };
    struct Case {
        const char* name;
        // Puts the failing code in place without setting it off: the throw has to come while a
        // frame runs, since the try block below covers just that.
        std::function<void(Recorder*)> plant;
    };
    const std::vector<Case> cases = {
        {"Start", [&](Recorder* r) { r->onStart = fail; }},
        {"Update", [&](Recorder* r) { r->onUpdate = fail; }},
        {"a routine", [](Recorder* r) { r->StartRoutine(FailsOnTheNextFrame()); }},
        {"a tween's completion",
         [](Recorder* r) {
             Engine::Tween::Scale(
                 r->transform(), {2, 2, 2},
                 {.duration = 0, .onComplete = [] { throw Engine::ContentError("data/X.json: /Hp: bad"); }});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* bad = GameObject::Create("Bad");
        GameObject* other = GameObject::Create("Other");
        c.plant(Add(bad, "Bad"));
        Add(other, "Other");
        Engine::Log::Capture capture;
        bool thrown = false;
        // The sources need not fail in the same frame, so up to three are tried and the loop stops
        // at the first throw. Clearing the log each time means that the Other.LateUpdate looked
        // for below comes from the very frame that threw.
        for (int frame = 0; frame < 3 && !thrown; ++frame) {
            log.clear();
            try {
                Frames(1);
            } catch (const Engine::ContentError& e) {
                thrown = true;
                EXPECT_STREQ(e.what(), "data/X.json: /Hp: bad");
            }
        }
        EXPECT_TRUE(thrown) << "the run went on";
        EXPECT_NE(std::find(log.begin(), log.end(), "Other.LateUpdate"), log.end())
            << "the frame ended first";
        EXPECT_EQ(capture.Count(Engine::Log::Level::Error, "data/X.json: /Hp: bad"), 1u)
            << "logged where met";
        // The failing object has to go first: its Update hook would throw afresh in the next frame
        // and hide whether the old error had been kept.
        GameObject::DestroyImmediate(bad);
        GameObject::DestroyImmediate(other);
        EXPECT_NO_THROW(Frames(1)) << "thrown once, not kept for later frames";
    }
    // Other exceptions stay what they were: logged, and the run goes on.
    Engine::Log::Capture capture;
    Add(GameObject::Create("Odd"), "Odd")->onUpdate = [](Recorder&) { throw std::runtime_error("odd"); };
    EXPECT_NO_THROW(Frames(2));
}

TEST_F(Lifecycle, FindObjectsOfTypeFollowsSceneThenCreationThenDepthFirstOrder) {
    GameObject* r1 = GameObject::Create("R1");
    GameObject* r2 = GameObject::Create("R2");
    GameObject* c1 = GameObject::Create("C1", r1->transform());
    GameObject* kept = GameObject::Create("Kept");
    Engine::DontDestroyOnLoad(kept);
    // Components are added in an order unlike the one expected, so the result cannot come from the
    // order of adding.
    for (GameObject* g : {r2, c1, r1, kept}) Add(g, g->name());
    GameObject* hidden = GameObject::Create("Hidden");
    Add(hidden, "Hidden");
    hidden->SetActive(false);

    std::vector<std::string> names;
    for (Recorder* r : Engine::FindObjectsOfType<Recorder>()) names.push_back(r->label);
    // Kept leads because DontDestroyOnLoad puts it in a scene of its own that is listed first. C1
    // precedes R2 although it was created later, because R1's subtree is finished before the next
    // root. Hidden is left out as inactive.
    EXPECT_EQ(names, (std::vector<std::string>{"Kept", "R1", "C1", "R2"}));
    names.clear();
    // Passing true takes in inactive objects; Hidden comes last as the root created last.
    for (Recorder* r : Engine::FindObjectsOfType<Recorder>(true)) names.push_back(r->label);
    EXPECT_EQ(names.back(), "Hidden");
    EXPECT_EQ(Engine::FindObjectOfType<Recorder>()->label, "Kept");
}

TEST_F(Lifecycle, GetComponentVariants) {
    GameObject* p = GameObject::Create("P");
    GameObject* c = GameObject::Create("C", p->transform());
    GameObject* cc = GameObject::Create("CC", c->transform());
    Recorder* deep = Add(cc, "deep");
    EXPECT_EQ(p->GetComponentInChildren<Recorder>(), deep);
    // The search upwards starts at the component's own object, so it finds cc's Transform and not
    // that of C.
    EXPECT_EQ(deep->GetComponentInParent<Engine::Transform>(), cc->transform());
    EXPECT_EQ(cc->GetComponentInParent<Recorder>(), deep);
    // From here the search downwards passes over cc unless inactive objects are asked for.
    cc->SetActive(false);
    EXPECT_EQ(p->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(p->GetComponentInChildren<Recorder>(true), deep);
    // The path is relative to P and does not contain its name; a step that matches no child gives
    // null.
    EXPECT_EQ(p->transform()->Find("C/CC"), cc->transform());
    EXPECT_EQ(p->transform()->Find("C/Nope"), nullptr);
}

TEST_F(Lifecycle, ComponentDestroyedAtOnceBeforeItsStartIsForgotten) {
    GameObject* g = GameObject::Create("A");
    Recorder* doomed = Add(g, "doomed");
    Recorder* kept = Add(g, "kept");
    // The Start of doomed is still pending here, so the next frame must not call it on a destroyed
    // component, nor lose the Start of its neighbour on the same object.
    Engine::DestroyImmediate(doomed);
    Frames(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "doomed.Start"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "kept.Start"), 1);
    (void)kept;
}

}  // namespace
