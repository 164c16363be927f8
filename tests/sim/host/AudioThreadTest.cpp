#include <gtest/gtest.h>

#include <stdexcept>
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
    audio.run([&] { inner = true; });
  });
  EXPECT_TRUE(inner);
}

}  // namespace
