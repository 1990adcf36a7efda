/*
 * Loads, replaces, adds and unloads small fixture scenes and pins down the frame and the order in
 * which each step shows. The tests start an operation on the scene manager, step whole frames,
 * then compare what a search for Recorder components returns with what the scenes hold.
 * LoadSceneNow gives a starting scene at once; LoadSceneAsync needs frames to pass before its
 * result can be seen. Recorders act as markers, because a search does not find them until their
 * scene is activated.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/serialize/TypeRegistry.h"
#include "support/EngineFixture.h"

// Scene files name their components by type, so Recorder has to be known to the registry before a
// fixture scene that holds one can load.
AQ_REGISTER_COMPONENT(AqTest::Recorder)

using Engine::GameObject;
using Engine::LoadSceneMode;

namespace {

// The count goes up before the first wait, so a routine has counted once as soon as it starts and
// once more per frame after that. The loop has no end; the routine stops when its owner does. The
// caller's int must outlive it.
Engine::Routine CountFrames(int* count) {
    for (;;) {
        ++*count;
        co_await Engine::NextFrame();
    }
}

class Scenes : public AqTest::EngineTest {
protected:
    // Build indices in these tests refer to this folder's scene list: 0 is scene A, 1 holds B1, 2
    // is Map and 3 is the broken one.
    std::filesystem::path ContentRoot() const override { return AqTest::FixturesDir() / "core"; }
    Engine::SceneManager& sm() { return rt().scenes(); }
    std::vector<std::string> log;
    // Keeps the order of the search, so comparisons with a whole vector also test find order and
    // catch extra recorders.
    std::vector<std::string> RecorderNames() {
        std::vector<std::string> n;
        for (auto* r : Engine::FindObjectsOfType<AqTest::Recorder>()) n.push_back(r->gameObject()->name());
        return n;
    }
};

TEST_F(Scenes, AsyncLoadReadsAtTheEndOfTheFrameAndActivatesAtTheEndOfTheNext) {
    auto op = sm().LoadSceneAsync(0);
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    Frames(1);
    // The file has been read by now, but its objects wait for the end of the next frame. A
    // progress of 0.9 means loaded and not yet activated.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_TRUE(RecorderNames().empty()) << "not findable before activation";
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(RecorderNames(), (std::vector<std::string>{"A1"}));
    EXPECT_EQ(sm().GetActiveScene()->name(), "A");
}

TEST_F(Scenes, CompletionNoticeFollowsAwakeAndOnEnableAndPrecedesStart) {
    // Attach the log to every recorder at the notice; it lives in the fixture, so teardown may still write.
    std::vector<std::string>& order = log;
    // A recorder gets its log only here, after it woke, so Start is the first call it can write to
    // the list. Being found by the search is what shows that it is already active.
    sm().sceneLoaded.Add([&](Engine::Scene* s, LoadSceneMode) {
        order.push_back("loaded " + s->name());
        for (auto* r : Engine::FindObjectsOfType<AqTest::Recorder>()) {
            order.push_back(r->gameObject()->name() + " woke before the notice");
            r->log = &order;
            r->label = r->gameObject()->name();
        }
    });
    auto op = sm().LoadSceneAsync(0);
    op->completed.Add([&](Engine::AsyncOperation*) { order.push_back("completed"); });
    Frames(3);
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[0], "loaded A");
    EXPECT_EQ(order[1], "A1 woke before the notice");
    EXPECT_EQ(order[2], "completed");
    EXPECT_EQ(order[3], "A1.Start");
}

TEST_F(Scenes, SingleLoadReplacesAllButKeptObjectsWhoseRoutinesGoOn) {
    sm().LoadSceneNow(0);
    GameObject* kept = GameObject::Create("Kept");
    auto* keeper = kept->AddComponent<AqTest::Recorder>();
    Engine::DontDestroyOnLoad(kept);
    int frames = 0;
    keeper->StartRoutine(CountFrames(&frames));
    // A Ref turns false once its object is destroyed, which a raw pointer could not show after the
    // scene is replaced.
    Engine::Ref<GameObject> a1(GameObject::Find("A1"));
    ASSERT_TRUE(a1);
    sm().LoadSceneAsync(1);
    Frames(3);
    EXPECT_FALSE(a1);
    // Kept comes first because objects that survive loads are ahead of the loaded scenes in find
    // order.
    EXPECT_EQ(RecorderNames(), (std::vector<std::string>{"Kept", "B1"}));
    // One count from StartRoutine itself plus one for each of the three frames: the scene change
    // neither stopped nor restarted the routine.
    EXPECT_EQ(frames, 4);
    // The place where kept objects live is not counted as a scene.
    EXPECT_EQ(sm().sceneCount(), 1);
}

TEST_F(Scenes, AdditiveLoadKeepsTheActiveSceneAndNotifiesOnce) {
    sm().LoadSceneNow(0);
    int notices = 0;
    sm().sceneLoaded.Add([&](Engine::Scene* s, LoadSceneMode mode) {
        ++notices;
        EXPECT_EQ(s->name(), "Map");
        EXPECT_EQ(mode, LoadSceneMode::Additive);
    });
    sm().LoadSceneAsync(2, LoadSceneMode::Additive);
    Frames(4);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(sm().GetActiveScene()->name(), "A");
    EXPECT_EQ(RecorderNames(), (std::vector<std::string>{"A1", "MapThing"}));
    GameObject* made = GameObject::Create("New");
    EXPECT_EQ(made->scene()->name(), "A") << "new objects go to the active scene";
}

TEST_F(Scenes, SortInFindOrderAgreesWithInFindOrderAcrossScenesAndDepths) {
    sm().LoadSceneNow(0);
    sm().LoadSceneNow(2, LoadSceneMode::Additive);
    // Objects in the kept scene, the active scene and the additive one, roots and children at several
    // depths, with siblings reordered after creation; shuffled, then sorted both ways.
    std::vector<GameObject*> all;
    GameObject* kept = GameObject::Create("Kept");
    sm().DontDestroyOnLoad(kept);
    all.push_back(kept);
    all.push_back(GameObject::Create("KeptChild", kept->transform()));
    for (Engine::Scene* scene : {sm().GetSceneByName("A"), sm().GetSceneByName("Map")})
        for (GameObject* root : scene->GetRootGameObjects()) all.push_back(root);
    GameObject* root = GameObject::Create("Root");
    for (int i = 0; i < 4; ++i) {
        GameObject* child = GameObject::Create("Child", root->transform());
        all.push_back(child);
        all.push_back(GameObject::Create("Grandchild", child->transform()));
    }
    // The last child moves to the front, so sibling order no longer matches creation order and a
    // sort by age would give a wrong result.
    root->transform()->GetChild(3)->SetSiblingIndex(0);
    all.push_back(root);
    // A reversal and one swap give a fixed disorder, so a failure repeats exactly.
    std::reverse(all.begin(), all.end());
    std::swap(all[1], all[all.size() - 2]);
    std::vector<GameObject*> expected = all;
    std::sort(expected.begin(), expected.end(), Engine::SceneManager::InFindOrder);
    // The second argument maps an element to its GameObject, here the element itself. The
    // comparator gives the reference order.
    sm().SortInFindOrder(all, [](GameObject* g) { return g; });
    EXPECT_EQ(all, expected);
    EXPECT_EQ(all.front(), kept);
}

TEST_F(Scenes, UnloadDestroysOnlyThatScene) {
    sm().LoadSceneNow(0);
    sm().LoadSceneNow(2, LoadSceneMode::Additive);
    auto op = sm().UnloadSceneAsync(sm().GetSceneByName("Map"));
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(RecorderNames(), (std::vector<std::string>{"A1"}));
}

TEST_F(Scenes, BrokenSceneFailsWithTheFileAndFieldAndLeavesNothingBehind) {
    sm().LoadSceneNow(0);
    Engine::Log::Capture capture;
    auto op = sm().LoadSceneAsync(3);
    Frames(3);
    // A failed operation never becomes done, so code that waits on isDone alone would wait
    // forever.
    EXPECT_TRUE(op->failed());
    EXPECT_FALSE(op->isDone());
    ASSERT_EQ(capture.Count(Engine::Log::Level::Error), 1u);
    EXPECT_NE(capture.Texts(Engine::Log::Level::Error)[0].find(
                  "scenes/Broken.json: /objects/0/components/0: unknown component type 'NoSuchComponent'"),
              std::string::npos)
        << capture.Texts(Engine::Log::Level::Error)[0];
    // Scene A is still there: a single load that fails does not take down the scene it was to
    // replace.
    EXPECT_EQ(RecorderNames(), (std::vector<std::string>{"A1"}));
    EXPECT_EQ(GameObject::Find("X"), nullptr);
}

TEST_F(Scenes, UnknownBuildIndexIsAnError) {
    Engine::Log::Capture capture;
    // There is no operation to wait on for an unknown index, so callers have to test the result
    // for null.
    EXPECT_EQ(sm().LoadSceneAsync(99), nullptr);
    EXPECT_EQ(capture.Count(Engine::Log::Level::Error, "build index 99"), 1u);
}

}  // namespace

namespace {

// The lambda holds its own copy of op, so the operation stays reachable while the routine is
// suspended. The resumed flag belongs to the caller and must outlive the routine.
Engine::Routine LoadAndWait(int buildIndex, bool* resumed) {
    auto op = Engine::Runtime::Current().scenes().LoadSceneAsync(buildIndex);
    // Named, not written inside the co_await: see "Routines" in the runtime notes.
    auto loaded = [op] { return op->isDone(); };
    co_await Engine::WaitUntil(loaded);
    *resumed = true;
}

TEST_F(Scenes, RoutineWaitingOnALoadThatDestroysItsOwnerEndsQuietly) {
    sm().LoadSceneNow(0);
    auto* owner = GameObject::Find("A1")->GetComponent<AqTest::Recorder>();
    bool resumed = false;
    // The owner sits in scene A, which this single load replaces. The routine must go with it
    // before its condition is seen to be true.
    owner->StartRoutine(LoadAndWait(1, &resumed));
    Frames(4);
    EXPECT_FALSE(resumed) << "its owner went with scene A";
    EXPECT_EQ(RecorderNames(), (std::vector<std::string>{"B1"}));
    EXPECT_EQ(rt().routines().Count(), 0u);
}

}  // namespace
