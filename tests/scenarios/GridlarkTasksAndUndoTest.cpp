// Where the main plug-in's work runs, and how its commands reach REAPER's
// undo history.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "GridlarkInstance.h"
#include "sim/reaper/Reaper.h"

namespace gridlark {
namespace {

using Names = std::vector<std::string>;

// The members are built in order: the simulated REAPER must exist before the plug-in is
// constructed against it, and it outlives the plug-in at the end.
class GridlarkTasksTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(reaper.checks().failures(), Names{}); }

  // The returned task appends its name to ran, so the vector shows both which tasks ran and in
  // which order. It holds a pointer to the fixture.
  std::function<void()> record(const std::string& name) {
    return [this, name] { ran.push_back(name); };
  }

  sim::Reaper reaper{GRIDLARK_PLUGIN_DIR};
  test::GridlarkInstance gridlark;
  Names ran;
};

TEST_F(GridlarkTasksTest, PostedTasksWaitForTheNextRunWhileMainThreadTasksRunAtOnce) {
  gridlark->postToMainThread(record("posted"));
  gridlark->runInMainThread(record("at once"));
  // The task posted first is still waiting, while the later one has already run.
  EXPECT_EQ(ran, Names{"at once"});
  reaper.runMainThread();
  EXPECT_EQ(ran, (Names{"at once", "posted"}));
}

TEST_F(GridlarkTasksTest, MainThreadWorkFromTheAudioThreadIsQueued) {
  // The same call that ran at once in the test above is only queued here, because the caller is
  // not the main thread.
  reaper.host().audioThread().run([&] { gridlark->runInMainThread(record("from audio")); });
  EXPECT_EQ(ran, Names{});
  reaper.runMainThread();
  EXPECT_EQ(ran, Names{"from audio"});
}

TEST_F(GridlarkTasksTest, DelayedTasksRunOnceReapersClockReachesThem) {
  // Due at 10 on REAPER's clock: after the advance of 9 it still waits, and the further 1 makes it
  // due.
  gridlark->postToMainThreadDelayed(10, record("late"));
  gridlark->postToMainThread(record("behind"));
  // The waiting task ends the run and goes behind the next one.
  reaper.runMainThread();
  EXPECT_EQ(ran, Names{});
  reaper.clock().advance(9.0);
  reaper.runMainThread();
  EXPECT_EQ(ran, Names{"behind"});
  reaper.clock().advance(1.0);
  reaper.runMainThread();
  EXPECT_EQ(ran, (Names{"behind", "late"}));
}

TEST_F(GridlarkTasksTest, WorkKeptOutOfTheLockRunsAfterItsOutermostRelease) {
  PluginLock& lock = gridlark->GetLock();
  lock.acquire();
  // The lock is recursive; two acquires need two releases.
  lock.acquire();
  lock.deferOrRun(record("deferred earlier"));
  gridlark->runUnlessLocked(record("unless locked"));
  gridlark->runInMainThreadOutsideLock(record("main thread outside lock"));
  lock.release();
  // The inner release takes the depth from 2 to 1, which must not start any of the deferred work.
  EXPECT_EQ(ran, Names{});
  lock.release();
  // All three ways of deferring share one order, the order of the calls.
  EXPECT_EQ(ran, (Names{"deferred earlier", "unless locked", "main thread outside lock"}));

  // With the lock free there is nothing to wait for, so the task runs inside the call.
  gridlark->runUnlessLocked(record("unlocked"));
  EXPECT_EQ(ran.back(), "unlocked");
}

class GridlarkUndoTest : public GridlarkTasksTest {
 protected:
  // Commands make undo entries only once REAPER has driven the plug-in, so one main-thread run
  // comes first.
  void SetUp() override { reaper.runMainThread(); }
};

TEST_F(GridlarkUndoTest, NestedCommandsMakeOneEntryNamedByTheOuterCommand) {
  gridlark->runWithUndo("Clear slot and delete item", [] {});
  gridlark->runWithUndo("Swap slots", [&] {
    gridlark->runWithUndo("Copy slot", [] {});
    gridlark->runWithUndo("Clear slot", [] {});
  });
  // The two inner commands leave no titles of their own; each outer command gives one entry, with
  // the plug-in's name in front.
  EXPECT_EQ(reaper.undo().titles(), (Names{"Gridlark - Clear slot and delete item", "Gridlark - Swap slots"}));
  EXPECT_EQ(reaper.undo().points()[0].flags, -1);
  EXPECT_EQ(reaper.undo().points()[0].project, gridlark->getProject());
}

TEST_F(GridlarkUndoTest, ACommandUnderTheLockIsClosedAfterTheRelease) {
  PluginLock& lock = gridlark->GetLock();
  lock.acquire();
  gridlark->runWithUndo("Fill slot", [] {});
  // The body has already run, but its undo block stays open until the lock is released.
  EXPECT_EQ(reaper.undo().openBlocks(), 1);
  lock.release();
  EXPECT_EQ(reaper.undo().openBlocks(), 0);
  EXPECT_EQ(reaper.undo().titles(), Names{"Gridlark - Fill slot"});
}

TEST_F(GridlarkUndoTest, ABodyThatThrowsStillClosesItsEntry) {
  // The exception still reaches the caller; closing the entry must not swallow it.
  EXPECT_THROW(gridlark->runWithUndo("Failing", [] { throw std::runtime_error("no"); }), std::runtime_error);
  EXPECT_EQ(reaper.undo().titles(), Names{"Gridlark - Failing"});
  EXPECT_EQ(reaper.undo().openBlocks(), 0);
}

// Uses the base fixture on purpose: the undo fixture's SetUp would already have run the main
// thread.
TEST_F(GridlarkTasksTest, BeforeReaperDrivesThePluginCommandsMakeNoEntry) {
  bool ran = false;
  gridlark->runWithUndo("Early", [&] { ran = true; });
  // Only the undo entry is left out; the command's body runs all the same.
  EXPECT_TRUE(ran);
  EXPECT_EQ(reaper.undo().points().size(), 0u);
}

}  // namespace
}  // namespace gridlark
