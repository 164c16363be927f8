/*
 * Exercises the thread on which the simulated host runs audio work. A caller hands over a function
 * with run and waits until it has finished, so results captured by reference can be read straight
 * afterwards. The same thread can also repeat a block function freely until it is stopped, and run
 * still works in the meantime. Exceptions from either kind of work come back to the calling
 * thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/win32/win32.h"
#include "sim/host/AudioThread.h"

namespace {

TEST(AudioThread, RunsWorkOnOneStableThreadOfItsOwn) {
  sim::AudioThread audio;
  std::vector<uint32_t> ids;
  for (int i = 0; i < 3; ++i) audio.run([&] { ids.push_back(GetCurrentThreadId()); });

  EXPECT_EQ(ids, std::vector<uint32_t>(3, audio.threadId()));
  EXPECT_NE(audio.threadId(), GetCurrentThreadId());
  EXPECT_FALSE(audio.isCurrentThread());
  EXPECT_FALSE(sim::AudioThread::onAnyAudioThread());
}

TEST(AudioThread, RunsInLockstepWithItsCaller) {
  sim::AudioThread audio;
  std::vector<int> order;  // unguarded on purpose: lockstep means no overlap
  // The caller adds the even number and the audio thread the odd one that follows: turn 3 adds 6,
  // then 7. An overlap or a late return would break the sequence.
  for (int i = 0; i < 100; ++i) {
    order.push_back(2 * i);
    audio.run([&order, i] { order.push_back(2 * i + 1); });
  }
  for (int i = 0; i < 200; ++i) ASSERT_EQ(order[i], i);
}

TEST(AudioThread, RethrowsTheWorksExceptionAndKeepsRunning) {
  sim::AudioThread audio;
  EXPECT_THROW(audio.run([] { throw std::runtime_error("boom"); }), std::runtime_error);
  bool ran = false;
  audio.run([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST(AudioThread, NestedRunsFromTheAudioThreadRunAtOnce) {
  sim::AudioThread audio;
  bool inner = false;
  audio.run([&] {
    EXPECT_TRUE(audio.isCurrentThread());
    // Had this inner call been queued, it would wait for the outer work, which itself waits for
    // the inner call.
    audio.run([&] { inner = true; });
  });
  EXPECT_TRUE(inner);
}

TEST(AudioThread, RunsFreelyUntilStoppedWithWorkSlottedBetweenBlocks) {
  sim::AudioThread audio;
  std::atomic<int> blocks = 0;
  audio.runFreely([&] { ++blocks; });
  EXPECT_TRUE(audio.isRunningFreely());
  while (blocks < 100) std::this_thread::yield();
  // Lockstep work still runs on the audio thread, between two blocks.
  int seenAt = -1;
  audio.run([&] {
    EXPECT_TRUE(audio.isCurrentThread());
    seenAt = blocks;
  });
  EXPECT_GE(seenAt, 100);
  const uint64_t ran = audio.stopRunningFreely();
  EXPECT_FALSE(audio.isRunningFreely());
  // The count returned by the stop equals the blocks counted here, so no block is still under way
  // when it returns.
  EXPECT_EQ(ran, static_cast<uint64_t>(blocks.load()));
  const int after = blocks;
  // Gives the thread one more turn, in which a block that had wrongly survived the stop could show
  // up.
  audio.run([] {});
  EXPECT_EQ(blocks, after);
}

TEST(AudioThread, AFreeBlocksExceptionEndsTheRunAndComesBackAtTheStop) {
  sim::AudioThread audio;
  audio.runFreely([] { throw std::runtime_error("block"); });
  while (audio.isRunningFreely()) std::this_thread::yield();  // the first block ends the run
  EXPECT_THROW(audio.stopRunningFreely(), std::runtime_error);
  audio.runFreely([] {});  // a new run may start
  EXPECT_NO_THROW(audio.stopRunningFreely());
}

}  // namespace
