/*
 * Pushes tasks onto a GridlarkControlSurface, calls Run by hand and compares the order in which
 * the tasks recorded their names. Time comes from FakeReaperCalls::now(), which the tests move
 * themselves, so a task becomes due only when a test says so. A task carries a function and a due
 * second, where 0 means at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeReaperCalls.h"
#include "core/GridlarkControlSurface.h"

namespace gridlark {
namespace {

class MainThreadQueueTest : public ::testing::Test {
 protected:
  // Declared before the surface, so the fake is in place when the surface is built and outlives
  // it.
  test::FakeReaperCalls reaper;
  GridlarkControlSurface surface{nullptr};
  std::vector<std::string> ran;

  // A nonzero dueIn is turned into an absolute second when the task is pushed, so later clock
  // changes count against it.
  void push(const std::string& name, int64_t dueIn = 0) {
    const int64_t due = dueIn == 0 ? 0 : currentWholeSecond() + dueIn;
    surface.pushTask({[this, name] { ran.push_back(name); }, due});
  }
};

TEST_F(MainThreadQueueTest, ATaskNotYetDueGoesToTheBackAndEndsTheRun) {
  push("A");
  push("B", 10);
  push("C");

  // A runs, then B is not due: it moves behind C and ends this run. The next run executes C and
  // meets B again.
  surface.Run();
  EXPECT_EQ(ran, (std::vector<std::string>{"A"}));
  surface.Run();
  EXPECT_EQ(ran, (std::vector<std::string>{"A", "C"}));
  surface.Run();
  EXPECT_EQ(ran, (std::vector<std::string>{"A", "C"}));

  test::FakeReaperCalls::now() += 10.0;
  surface.Run();
  EXPECT_EQ(ran, (std::vector<std::string>{"A", "C", "B"}));
}

// The queue is a ring that grows: tasks keep their order when it wraps
// around and when a burst outgrows its room.
TEST_F(MainThreadQueueTest, TasksKeepTheirOrderAcrossWrapsAndGrowth) {
  std::vector<std::string> expected;
  int next = 0;
  // Names count on across the bursts, and one Run must empty the queue each time.
  for (int burst : {100, 200, 1000, 5000, 3}) {
    for (int i = 0; i < burst; ++i, ++next) {
      push(std::to_string(next));
      expected.push_back(std::to_string(next));
    }
    surface.Run();
    EXPECT_EQ(ran, expected);
  }
}

TEST_F(MainThreadQueueTest, DueTimesCountWholeSeconds) {
  test::FakeReaperCalls::now() = 5000.9;
  push("soon", 1);  // due at second 5001
  // 5000.9 counts as second 5000, so the task falls due after only 0.1 s.
  test::FakeReaperCalls::now() = 5001.0;
  surface.Run();
  EXPECT_EQ(ran, (std::vector<std::string>{"soon"}));
}

// The queue must accept a push while Run is inside a task, and Run must look for new tasks before
// it ends.
TEST_F(MainThreadQueueTest, ATaskQueuedByATaskRunsInTheSameRun) {
  surface.pushTask({[this] {
                      ran.push_back("outer");
                      push("inner");
                    },
                    0});
  surface.Run();
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(MainThreadQueueTest, ATaskThatThrowsIsReportedAndTheQueueGoesOn) {
  surface.pushTask({[] { throw std::runtime_error("boom"); }, 0});
  push("after");
  surface.Run();
  EXPECT_EQ(ran, (std::vector<std::string>{"after"}));
  EXPECT_EQ(test::FakeReaperCalls::calls(), (std::vector<std::string>{"console Gridlark: a task failed: boom\n"}));
}

TEST_F(MainThreadQueueTest, TheSurfaceCountsAsRunFromItsFirstRunOn) {
  EXPECT_FALSE(surface.hasRun());
  surface.Run();
  EXPECT_TRUE(surface.hasRun());
}

TEST(MainThreadQueueTeardown, TasksDroppedAtTeardownReleaseWhatTheyHold) {
  test::FakeReaperCalls reaper;
  auto held = std::make_shared<int>(1);
  bool ran = false;
  {
    GridlarkControlSurface surface(nullptr);
    surface.pushTask({[held, &ran] { ran = true; }, 0});
    // One reference belongs to the test and one to the queued task; destroying the surface must
    // drop the latter without running the task.
    EXPECT_EQ(held.use_count(), 2);
  }
  EXPECT_FALSE(ran);
  EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
}  // namespace gridlark
