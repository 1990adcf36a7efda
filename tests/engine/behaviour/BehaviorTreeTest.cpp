/*
 * Checks how behaviour trees load, tick, abort and share data. Small test tasks are registered
 * under their own type names, trees are written as JSON text, and each test gives a tree to a
 * BehaviorTree component and advances frames. Step tasks write their hooks to one shared journal,
 * so a test can compare the exact order of calls across a whole tree. The journal outlives a test,
 * so it is cleared in SetUp and again wherever a test wants to see just the next frames.
 */
#include <gtest/gtest.h>

#include "engine/behaviour/BehaviorTree.h"
#include "engine/behaviour/StockTasks.h"
#include "engine/behaviour/TaskRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialize/AssetDatabase.h"
#include "support/EngineFixture.h"

namespace BtTest {

// One list for all Step tasks, whichever tree or owner they belong to. Entries keep call order,
// which is what lets a test see that one task ended before another started.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

/// Runs for `_ticks` ticks, then ends with `_result`; notes every hook in the journal by its $name.
class Step : public Engine::Action {
    AQ_TASK(Step, Engine::Action)
    int _ticks = 0;
    Engine::TaskStatus _result = Engine::TaskStatus::Success;
    AQ_FIELDS(_ticks, _result)
public:
    // Counts over the life of the task and is not reset by OnStart, unlike run_, so it still adds
    // up when a repeater or restart runs the task again.
    int updates = 0;
    void OnAwake() override { Note("awake"); }
    void OnStart() override {
        Note("start");
        // Without this reset a restarted step would carry on from its old count and end too early.
        run_ = 0;
    }
    Engine::TaskStatus OnUpdate() override {
        Note("update");
        ++updates;
        // The count is raised before the comparison: with _ticks 2 the first two updates return
        // Running and the third returns _result. With _ticks 0 the first update already ends the
        // step.
        return ++run_ > _ticks ? _result : Engine::TaskStatus::Running;
    }
    void OnEnd() override { Note("end"); }

private:
    void Note(const char* what) { Journal().push_back(label() + "." + what); }
    int run_ = 0;
};

class IsFlag : public Engine::Conditional {
    AQ_TASK(IsFlag, Engine::Conditional)
    Engine::Shared<bool> _flag;
    AQ_FIELDS(_flag)
public:
    Engine::TaskStatus OnUpdate() override {
        // The flag is read afresh on each update, so a condition checked again for an abort sees a
        // value set between frames.
        return _flag.Value() ? Engine::TaskStatus::Success : Engine::TaskStatus::Failure;
    }
};

class WriteVector : public Engine::Action {
    AQ_TASK(WriteVector, Engine::Action)
    Engine::Shared<Engine::Vector3> _out;
    Engine::Vector3 _value{0.0f};
    AQ_FIELDS(_out, _value)
public:
    Engine::TaskStatus OnUpdate() override {
        // When _out is bound with $var, this assignment writes the tree's variable, so tasks bound
        // to the same name read the new value.
        _out = _value;
        return Engine::TaskStatus::Success;
    }
};

class ReadVector : public Engine::Action {
    AQ_TASK(ReadVector, Engine::Action)
    Engine::Shared<Engine::Vector3> _in;
    AQ_FIELDS(_in)
public:
    // Starts at a value no test expects, so a reader that never ran can't pass for one that read
    // its input.
    Engine::Vector3 seen{-1.0f};
    Engine::TaskStatus OnUpdate() override {
        seen = _in.Value();
        return Engine::TaskStatus::Success;
    }
};

class ReadTarget : public Engine::Conditional {
    AQ_TASK(ReadTarget, Engine::Conditional)
    Engine::Shared<Engine::Ref<Engine::Transform>> _target;
    AQ_FIELDS(_target)
public:
    Engine::Transform* seen = nullptr;
    Engine::TaskStatus OnUpdate() override {
        // Get gives null for a reference that was never set or whose object is gone. Storing it
        // before the test on the next line also clears what an earlier tick saw.
        seen = _target.Value().Get();
        return seen ? Engine::TaskStatus::Success : Engine::TaskStatus::Failure;
    }
};

class SwitchOwnerOff : public Engine::Action {
    AQ_TASK(SwitchOwnerOff, Engine::Action)
public:
    Engine::TaskStatus OnUpdate() override {
        // Disables the tree from inside its own tick. Running is returned afterwards so that the
        // tree can't stop merely because this task finished.
        Owner()->SetEnabled(false);
        return Engine::TaskStatus::Running;
    }
};

// The JSON has to use these registered names as $type, such as "TestStep", not the C++ class
// names.
AQ_REGISTER_TASK_AS(BtTest::Step, "TestStep")
AQ_REGISTER_TASK_AS(BtTest::IsFlag, "TestIsFlag")
AQ_REGISTER_TASK_AS(BtTest::WriteVector, "TestWriteVector")
AQ_REGISTER_TASK_AS(BtTest::ReadVector, "TestReadVector")
AQ_REGISTER_TASK_AS(BtTest::SwitchOwnerOff, "TestSwitchOwnerOff")
AQ_REGISTER_TASK_AS(BtTest::ReadTarget, "TestReadTarget")

}  // namespace BtTest

namespace {

using BtTest::Journal;
using Engine::BehaviorTree;
using Engine::GameObject;
using Engine::Json;
using Engine::TaskStatus;
using Strings = std::vector<std::string>;

class BehaviorTreeTest : public AqTest::EngineTest {
protected:
    void SetUp() override {
        AqTest::EngineTest::SetUp();
        Journal().clear();
    }
    // Parses and loads a tree as if it came from behaviours/Test.json, the name that load errors
    // then carry. A bad tree throws ContentError here, before any owner exists.
    std::shared_ptr<const Engine::BehaviorTreeAsset> Tree(const std::string& json) {
        return Engine::AssetDatabase::Current().FromJson<Engine::BehaviorTreeAsset>(Json::parse(json),
                                                                                    "behaviours/Test.json");
    }
    // Puts the tree on a new object. Nothing ticks until the test advances frames, so variables
    // can still be set before the first tick. The component belongs to its game object, and
    // callers hold a plain pointer.
    BehaviorTree* Owner(const std::shared_ptr<const Engine::BehaviorTreeAsset>& tree,
                        const char* name = "Npc") {
        GameObject* g = GameObject::Create(name);
        auto* bt = g->AddComponent<BehaviorTree>();
        bt->SetExternalBehavior(tree);
        return bt;
    }
    // Builds the JSON of one TestStep to be pasted into a tree. Step("B", 2) gives a step named B
    // that is Running twice and succeeds on its third update. The name goes in unescaped, so it
    // must not hold quotes.
    static std::string Step(const char* name, int ticks = 0, const char* result = "Success") {
        return std::string(R"({"$type": "TestStep", "$name": ")") + name + R"(", "_ticks": )" +
               std::to_string(ticks) + R"(, "_result": ")" + result + R"("})";
    }
};

TEST_F(BehaviorTreeTest, SequenceAndSelectorResultsAndWhichChildrenRun) {
    struct Case {
        const char* composite;
        const char* first;
        const char* second;
        TaskStatus result;
        Strings ran;
    };
    const Case cases[] = {
        {"Sequence", "Success", "Success", TaskStatus::Success, {"A", "B"}},
        {"Sequence", "Success", "Failure", TaskStatus::Failure, {"A", "B"}},
        {"Sequence", "Failure", "Success", TaskStatus::Failure, {"A"}},
        {"Selector", "Failure", "Success", TaskStatus::Success, {"A", "B"}},
        {"Selector", "Failure", "Failure", TaskStatus::Failure, {"A", "B"}},
        {"Selector", "Success", "Failure", TaskStatus::Success, {"A"}},
    };
    for (const Case& c : cases) {
        Journal().clear();
        auto* bt = Owner(Tree(std::string(R"({"$type": "BehaviorTreeAsset", "Root": {"$type": ")") +
                              c.composite + R"(", "$children": [)" + Step("A", 0, c.first) + "," +
                              Step("B", 0, c.second) + "]}}"));
        // Both steps finish on their first update, so a single frame settles the composite.
        Frames(1);
        EXPECT_EQ(bt->status(), c.result) << c.composite << " " << c.first << " " << c.second;
        Strings ran;
        // Keeps just the updates and cuts each to its step name, "A.update" becoming "A". Awake
        // entries must be left out, since a child that is never reached is still woken.
        for (auto& e : Journal())
            if (e.ends_with(".update")) ran.push_back(e.substr(0, e.find('.')));
        EXPECT_EQ(ran, c.ran) << c.composite << " " << c.first << " " << c.second;
        // Removed at once so that this tree can't tick during the next case and add to its
        // journal.
        Engine::DestroyImmediate(bt->gameObject());
    }
}

TEST_F(BehaviorTreeTest, RunningTaskResumesOnTheNextTickWithoutRestartingItsSiblings) {
    auto* bt = Owner(Tree(R"({"$type": "BehaviorTreeAsset", "Root": {"$type": "Sequence", "$children": [)" +
                          Step("A") + "," + Step("B", 2) + "," + Step("C") + "]}}"));
    Frames(1);
    // The whole tree is woken before the first start, including C, which this frame doesn't reach.
    // A and B then share the same tick, because a finished child passes control straight to the
    // next.
    EXPECT_EQ(Journal(), (Strings{"A.awake", "B.awake", "C.awake", "A.start", "A.update", "A.end", "B.start",
                                  "B.update"}));
    EXPECT_EQ(bt->status(), TaskStatus::Running);
    Journal().clear();
    Frames(1);
    EXPECT_EQ(Journal(), (Strings{"B.update"}));
    Journal().clear();
    // B has returned Running twice by now, so its third update ends it and C runs within the same
    // tick.
    Frames(1);
    EXPECT_EQ(Journal(), (Strings{"B.update", "B.end", "C.start", "C.update", "C.end"}));
    EXPECT_EQ(bt->status(), TaskStatus::Success);
    Journal().clear();
    Frames(1);
    EXPECT_EQ(Journal().front(), "A.start") << "a finished tree starts again on the next tick";
}

TEST_F(BehaviorTreeTest, LowerPriorityAbortInterruptsTheRunningBranchWhenItsConditionChanges) {
    // With Flag false the guarded sequence fails at its condition, and the selector falls through
    // to Fallback, which keeps running. 1000 ticks is far more than the test advances, so neither
    // step ends by itself.
    auto* bt = Owner(Tree(R"({"$type": "BehaviorTreeAsset", "Variables": {"Flag": false},
        "Root": {"$type": "Selector", "$children": [
          {"$type": "Sequence", "_abortType": "LowerPriority", "$children": [
             {"$type": "TestIsFlag", "_flag": {"$var": "Flag"}}, )" +
                          Step("Guarded", 1000) + R"(]},
          )" + Step("Fallback", 1000) +
                          "]}}"));
    Frames(3);
    // FindTask returns the first Step in tree order, which is Guarded. No updates means the
    // condition kept it from running.
    EXPECT_EQ(bt->FindTask<BtTest::Step>()->updates, 0);
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "Fallback.start"), Journal().end());
    Journal().clear();
    ASSERT_TRUE(bt->SetVariableValue("Flag", true));
    Frames(1);
    // The interrupted branch is ended before the higher one starts, all in one tick. No awake
    // shows up, since Guarded was woken when the tree was.
    EXPECT_EQ(Journal(), (Strings{"Fallback.end", "Guarded.start", "Guarded.update"}));
    Journal().clear();
    bt->SetVariableValue("Flag", false);
    Frames(2);
    EXPECT_EQ(Journal(), (Strings{"Guarded.update", "Guarded.update"}))
        << "lower priority only: no abort of itself";
}

TEST_F(BehaviorTreeTest, SelfAbortRestartsTheCompositeFromTheConditionThatChanged) {
    auto* bt = Owner(Tree(R"({"$type": "BehaviorTreeAsset", "Variables": {"Flag": true},
        "Root": {"$type": "Selector", "$children": [
          {"$type": "Sequence", "_abortType": "Self", "$children": [
             {"$type": "TestIsFlag", "_flag": {"$var": "Flag"}}, )" +
                          Step("Guarded", 1000) + R"(]},
          )" + Step("Fallback", 1000) +
                          "]}}"));
    // Guarded is running by now, and its start entries are cleared away so that the next check
    // sees just the abort.
    Frames(2);
    Journal().clear();
    bt->SetVariableValue("Flag", false);
    Frames(1);
    // The false condition ends Guarded and fails the sequence, so the selector moves on to
    // Fallback in the same tick instead of losing a frame.
    EXPECT_EQ(Journal(), (Strings{"Guarded.end", "Fallback.start", "Fallback.update"}));
    Journal().clear();
    bt->SetVariableValue("Flag", true);
    Frames(2);
    EXPECT_EQ(Journal(), (Strings{"Fallback.update", "Fallback.update"}))
        << "self only: lower branches are not watched";
}

TEST_F(BehaviorTreeTest, EnablingOrSwappingNeverTicksInTheCallAndReenablingRestartsFromTheRoot) {
    auto tree = Tree(R"({"$type": "BehaviorTreeAsset", "Root": {"$type": "Sequence", "$children": [)" +
                     Step("A") + "," + Step("B", 1000) + "]}}");
    auto other = Tree(R"({"$type": "BehaviorTreeAsset", "Root": )" + Step("X", 1000) + "}");
    auto* bt = Owner(tree);
    EXPECT_TRUE(Journal().empty()) << "giving a tree does not tick it";
    Frames(2);
    EXPECT_EQ(bt->tickCount(), 2u);
    // No frame passes between this call and the check below, so B must be ended inside the call
    // itself.
    bt->SetEnabled(false);
    EXPECT_EQ(Journal().back(), "B.end") << "disabling ends the running task";
    Journal().clear();
    bt->SetEnabled(true);
    EXPECT_TRUE(Journal().empty());
    Frames(1);
    EXPECT_EQ(Journal(), (Strings{"A.start", "A.update", "A.end", "B.start", "B.update"}))
        << "again from the root";

    Journal().clear();
    bt->SetExternalBehavior(other);
    // The old tree is ended inside the call, but the new one is neither woken nor started until
    // the next frame. The journal is not cleared in between, which is why B.end also heads the
    // next expected list.
    EXPECT_EQ(Journal(), (Strings{"B.end"}));
    Frames(1);
    EXPECT_EQ(Journal(), (Strings{"B.end", "X.awake", "X.start", "X.update"}));
    Journal().clear();
    bt->SetExternalBehavior(tree);
    Frames(1);
    EXPECT_EQ(Journal(), (Strings{"X.end", "A.start", "A.update", "A.end", "B.start", "B.update"}))
        << "the first tree's tasks are kept: no second awake";
}

TEST_F(BehaviorTreeTest, SharedVariablesCarryOneTasksResultToTheNext) {
    // The readers stand on both sides of the writer, so one tick shows the variable before and
    // after the write. The last reader has a literal in place of $var and must not be touched by
    // it.
    auto* bt = Owner(Tree(R"({"$type": "BehaviorTreeAsset", "Variables": {"Target": [9, 9, 9]},
        "Root": {"$type": "Sequence", "$children": [
          {"$type": "TestReadVector", "_in": {"$var": "Target"}},
          {"$type": "TestWriteVector", "_out": {"$var": "Target"}, "_value": [1, 2, 3]},
          {"$type": "TestReadVector", "_in": {"$var": "Target"}},
          {"$type": "TestReadVector", "_in": [4, 5, 6]}]}})"));
    Frames(1);
    std::vector<BtTest::ReadVector*> readers;
    // The readers are gathered in the order tasks() lists them, and the indices below rely on that
    // being tree order.
    for (Engine::Task* t : bt->current()->tasks())
        if (auto* r = dynamic_cast<BtTest::ReadVector*>(t)) readers.push_back(r);
    ASSERT_EQ(readers.size(), 3u);
    EXPECT_EQ(readers[0]->seen, Engine::Vector3(9)) << "the starting value";
    EXPECT_EQ(readers[1]->seen, Engine::Vector3(1, 2, 3));
    EXPECT_EQ(readers[2]->seen, Engine::Vector3(4, 5, 6)) << "a literal is the task's own";
    EXPECT_EQ(*bt->GetVariableValue<Engine::Vector3>("Target"), Engine::Vector3(1, 2, 3));

    // A reference to a scene object, set by code (an enemy's target), read by a task; empty once gone.
    auto* hunter = Owner(Tree(R"({"$type": "BehaviorTreeAsset",
        "Root": {"$type": "TestReadTarget", "_target": {"$var": "Prey"}}})"),
                         "Hunter");
    GameObject* prey = GameObject::Create("Prey");
    // Prey is not listed under Variables in this tree. Its name and type come from the _target
    // field that refers to it, so code can set it before the first tick.
    ASSERT_TRUE(hunter->SetVariableValue("Prey", Engine::Ref<Engine::Transform>(prey->transform())));
    Frames(1);
    EXPECT_EQ(hunter->FindTask<BtTest::ReadTarget>()->seen, prey->transform());
    EXPECT_EQ(hunter->status(), TaskStatus::Success);
    Engine::Destroy(prey);
    // The extra frame makes sure the task ticks again after the prey is really gone, as a
    // destroyed object may live on to the end of its frame.
    Frames(2);
    EXPECT_EQ(hunter->FindTask<BtTest::ReadTarget>()->seen, nullptr);
    EXPECT_EQ(hunter->status(), TaskStatus::Failure);

    Engine::Log::Capture capture;
    // A value of the wrong type is refused, not converted: the call returns false and logs the
    // same error as for an unknown name.
    EXPECT_FALSE(bt->SetVariableValue("Target", 3.0f)) << "wrong type";
    EXPECT_EQ(capture.Count(Engine::Log::Level::Error, "no variable 'Target'"), 1u);
}

TEST_F(BehaviorTreeTest, TwoOwnersOfOneTreeKeepSeparateTasksAndVariables) {
    auto tree = Tree(R"({"$type": "BehaviorTreeAsset", "Variables": {"Flag": false},
        "Root": {"$type": "Sequence", "$children": [{"$type": "TestIsFlag", "_flag": {"$var": "Flag"}},
                 )" + Step("Work", 1000) +
                     "]}}");
    auto* a = Owner(tree, "A");
    auto* b = Owner(tree, "B");
    a->SetVariableValue("Flag", true);
    b->SetVariableValue("Flag", true);
    // Both owners tick twice, then just A ticks three more times, giving 2 + 3 = 5 updates against
    // 2. A shared task would have mixed the two counts.
    Frames(2);
    b->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(a->FindTask<BtTest::Step>()->updates, 5);
    EXPECT_EQ(b->FindTask<BtTest::Step>()->updates, 2);
    EXPECT_NE(a->FindTask<BtTest::Step>(), b->FindTask<BtTest::Step>());
    // Clearing the flag on A must leave B's copy true, although both trees come from the same
    // asset.
    a->SetVariableValue("Flag", false);
    EXPECT_TRUE(*b->GetVariableValue<bool>("Flag"));
}

TEST_F(BehaviorTreeTest, DecoratorsAndStockTasks) {
    // In root, %s stands for a step that succeeds at once and %f for one that fails at once. Both
    // are named C.
    struct Case {
        const char* root;
        int frames;
        TaskStatus result;
        int childUpdates;  // updates of the step named "C"
    };
    const std::string step = Step("C");
    const std::string failing = Step("C", 0, "Failure");
    // Looping decorators run their child once per tick: a Repeater with _count 3 is still Running
    // after two frames and succeeds on the third. In a Parallel the step finishes on the first
    // tick and is not run again while Wait goes on, so its count stays 1. A failing child ends the
    // Parallel at once, even beside an Idle that never finishes.
    const Case cases[] = {
        {R"({"$type": "Inverter", "$children": [)"
         "%s"
         "]}",
         1, TaskStatus::Failure, 1},
        {R"({"$type": "Repeater", "_count": 3, "$children": [)"
         "%s"
         "]}",
         2, TaskStatus::Running, 2},
        {R"({"$type": "Repeater", "_count": 3, "$children": [)"
         "%s"
         "]}",
         3, TaskStatus::Success, 3},
        {R"({"$type": "UntilSuccess", "$children": [)"
         "%f"
         "]}",
         4, TaskStatus::Running, 4},
        {R"({"$type": "UntilFailure", "$children": [)"
         "%f"
         "]}",
         1, TaskStatus::Failure, 1},
        {R"({"$type": "ReturnSuccess", "$children": [)"
         "%f"
         "]}",
         1, TaskStatus::Success, 1},
        {R"({"$type": "Parallel", "$children": [)"
         "%s"
         R"(, {"$type": "Wait", "_waitTime": 0.05}]})",
         2, TaskStatus::Running, 1},
        {R"({"$type": "Parallel", "$children": [)"
         "%s"
         R"(, {"$type": "Wait", "_waitTime": 0.05}]})",
         3, TaskStatus::Success, 1},
        {R"({"$type": "Parallel", "$children": [)"
         "%f"
         R"(, {"$type": "Idle"}]})",
         1, TaskStatus::Failure, 1},
        {R"({"$type": "Sequence", "$children": [{"$type": "Log", "_text": "hello"}, )"
         "%s"
         "]}",
         1, TaskStatus::Success, 1},
    };
    for (const Case& c : cases) {
        std::string root = c.root;
        // The placeholder is two characters long, and only its first occurrence is replaced, so a
        // root may hold one of each at most.
        if (auto at = root.find("%s"); at != std::string::npos) root.replace(at, 2, step);
        if (auto at = root.find("%f"); at != std::string::npos) root.replace(at, 2, failing);
        auto* bt = Owner(Tree(R"({"$type": "BehaviorTreeAsset", "Root": )" + root + "}"));
        // By default a finished tree starts over on the next tick. With that off, a tree that
        // finishes too soon keeps its result and count, and the checks below can tell.
        bt->SetRestartWhenComplete(false);
        Frames(c.frames);
        EXPECT_EQ(bt->status(), c.result) << root << " after " << c.frames;
        EXPECT_EQ(bt->FindTask<BtTest::Step>()->updates, c.childUpdates) << root;
        Engine::DestroyImmediate(bt->gameObject());
    }
}

TEST_F(BehaviorTreeTest, OwnerSwitchedOffInsideATickUnwindsAndEndsItsTasks) {
    // The task that disables the owner sits between two steps, so the test covers a sibling that
    // already runs and one whose turn has not come.
    auto* bt = Owner(Tree(R"({"$type": "BehaviorTreeAsset", "Root": {"$type": "Parallel", "$children": [)" +
                          Step("Long", 1000) + R"(, {"$type": "TestSwitchOwnerOff"}, )" +
                          Step("Never", 1000) + "]}}"));
    Frames(1);
    EXPECT_FALSE(bt->enabled());
    // Never is woken with the tree but not started, as the tick stops once the owner is off. Long,
    // already running, still gets its end in that same frame.
    EXPECT_EQ(Journal(), (Strings{"Long.awake", "Never.awake", "Long.start", "Long.update", "Long.end"}));
    Frames(2);
    // The two further frames must add no tick while the owner is off.
    EXPECT_EQ(bt->tickCount(), 1u);
}

TEST_F(BehaviorTreeTest, BadTreesNameTheFileTheNodeAndTheRule) {
    struct Case {
        const char* root;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"$type": "Fly"})", "/Root: unknown task 'Fly'"},
        {R"({"$type": "Wait", "_waitTme": 1})", "unknown field '_waitTme' for Wait"},
        {R"({"$type": "Sequence", "$children": [{"$type": "Wait", "_waitTime": "long"}]})",
         "/Root/$children/0/_waitTime: expected a number"},
        {R"({"$type": "Inverter", "$children": [{"$type": "Idle"}, {"$type": "Idle"}]})",
         "'Inverter' needs exactly 1 child"},
        {R"({"$type": "Sequence"})", "'Sequence' needs at least 1 child"},
        {R"({"$type": "Idle", "$children": []})", "'Idle' takes no children"},
        {R"({"$type": "Sequence", "$children": [{"$type": "TestIsFlag", "_flag": {"$var": "X"}},
                                               {"$type": "TestReadVector", "_in": {"$var": "X"}}]})",
         "variable 'X' is a Vector3 here but a bool elsewhere"},
    };
    for (const Case& c : cases) {
        try {
            // Loading alone has to throw, so the result is dropped and no owner is made.
            Tree(std::string(R"({"$type": "BehaviorTreeAsset", "Root": )") + c.root + "}");
            ADD_FAILURE() << "accepted " << c.root;
        } catch (const Engine::ContentError& e) {
            // The rule may stand anywhere in the message, while the file name must open it.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("behaviours/Test.json", 0), 0u) << e.what();
        }
    }
    // A variable that no task refers to is refused as well, so a misspelt name under Variables
    // shows up at load.
    EXPECT_THROW(
        Tree(R"({"$type": "BehaviorTreeAsset", "Variables": {"Unused": 1}, "Root": {"$type": "Idle"}})"),
        Engine::ContentError);
}

}  // namespace
