/*
 * Posts work to the main thread queue and steps frames to see when, where and in what order it
 * runs. Posting just stores the work; the next frame runs it on the thread that steps the frame,
 * and an exception from one item is logged without holding up the next.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

class MainThreadQueueTest : public AqTest::EngineTest {};

TEST_F(MainThreadQueueTest, WorkFromAnotherThreadRunsOnTheMainThreadInOrderOnTheNextFrame) {
    struct Run {
        int item;
        std::thread::id thread;
        uint64_t frame;
    };
    std::vector<Run> runs;
    auto queue = rt().mainThreadQueue();
    std::thread worker([&] {
        for (int item = 0; item < 3; ++item)
            queue->Post([&runs, item, queue] {
                runs.push_back({item, std::this_thread::get_id(), Engine::Time::frameCount()});
                // Posted while the queue drains: waits for the next frame.
                if (item == 2)
                    queue->Post([&runs] {
                        runs.push_back({3, std::this_thread::get_id(), Engine::Time::frameCount()});
                    });
            });
    });
    // With the worker finished, the three posts are in place, and runs is touched by this thread
    // alone.
    worker.join();
    EXPECT_TRUE(runs.empty());  // nothing runs until a frame drains the queue
    Frames(2);
    ASSERT_EQ(runs.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(runs[size_t(i)].item, i);
        EXPECT_EQ(runs[size_t(i)].thread, std::this_thread::get_id());
        // Items 0 to 2 run in frame 1; item 3, posted by item 2 during that drain, runs in frame
        // 2.
        EXPECT_EQ(runs[size_t(i)].frame, i < 3 ? 1u : 2u);
    }
}

TEST_F(MainThreadQueueTest, AThrowingContinuationIsLoggedAndTheOthersStillRun) {
    auto queue = rt().mainThreadQueue();
    bool later = false;
    queue->Post([] { throw std::runtime_error("continuation failed"); });
    queue->Post([&] { later = true; });
    Engine::Log::Capture capture;
    Frames(1);
    EXPECT_EQ(capture.Count(Engine::Log::Level::Error, "continuation failed"), 1u);
    EXPECT_TRUE(later);
}

}  // namespace
