/*
 * Checks how undo blocks nest and when the entry they share closes, by comparing the ordered calls
 * that a fake REAPER records. The first block makes the "begin" and supplies the title; the "end"
 * waits for the outermost block and, while the thread holds the plug-in lock, for its last
 * release. Each test finishes by asking the static query whether a block is still open, since such
 * state would outlast the objects.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FakeReaperCalls.h"
#include "core/UndoBlock.h"

namespace gridlark {
namespace {

using Calls = std::vector<std::string>;

class UndoBlockTest : public ::testing::Test {
 protected:
  test::FakeReaperCalls reaper;
  PluginLock lock;
  ReaProject* project = nullptr;
};

TEST_F(UndoBlockTest, NestedBlocksMakeOneEntryNamedByTheOutermost) {
  {
    UndoBlock outer("Gridlark - Outer", project, lock);
    { UndoBlock inner("Gridlark - Inner", project, lock); }
    { UndoBlock second("Gridlark - Second", project, lock); }
    EXPECT_TRUE(outer.isOwner());
  }
  EXPECT_EQ(test::FakeReaperCalls::calls(), (Calls{"begin", "end Gridlark - Outer"}));
  EXPECT_FALSE(UndoBlock::isAnyBlockOpen());
}

TEST_F(UndoBlockTest, TheBlockEndsAfterTheOutermostReleaseOfTheLock) {
  bool lockHeldAtEnd = true;
  // Samples the lock during the end call; the flag starts as true, so only an end after the full
  // release clears it.
  test::FakeReaperCalls::onEndBlock() = [&] { lockHeldAtEnd = lock.isHeldByCurrentThread(); };
  lock.acquire();
  lock.acquire();
  { UndoBlock block("Gridlark - Locked", project, lock); }
  // A command started before the release joins the still open entry.
  { UndoBlock joining("Gridlark - Joining", project, lock); }
  lock.release();
  EXPECT_EQ(test::FakeReaperCalls::calls(), (Calls{"begin"}));
  EXPECT_TRUE(UndoBlock::isAnyBlockOpen());
  lock.release();
  EXPECT_EQ(test::FakeReaperCalls::calls(), (Calls{"begin", "end Gridlark - Locked"}));
  EXPECT_FALSE(lockHeldAtEnd);
  EXPECT_FALSE(UndoBlock::isAnyBlockOpen());
}

TEST_F(UndoBlockTest, ABodyThatThrowsStillEndsTheBlock) {
  try {
    UndoBlock block("Gridlark - Failing", project, lock);
    throw std::runtime_error("failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(test::FakeReaperCalls::calls(), (Calls{"begin", "end Gridlark - Failing"}));
  EXPECT_FALSE(UndoBlock::isAnyBlockOpen());
}

}  // namespace
}  // namespace gridlark
