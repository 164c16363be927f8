/*
 * Checks a trigger-state list against a plain vector used as its model. A fixed seed drives random
 * insertions, removals, presses and resizes; both sides take the same step and must then agree in
 * size and in every entry. Two kinds of filler are told apart throughout: fresh entries and grown
 * ones.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "core/ParamTriggerStates.h"

namespace gridlark {
namespace {

bool sameEntry(const ParamTriggerState& a, const ParamTriggerState& b) {
  return static_cast<double>(a.lastValue) == static_cast<double>(b.lastValue) &&
         a.lastChangeTime == b.lastChangeTime;
}

TEST(ParamTriggerStates, ZeroBytesAreAFreshEntry) {
  ParamTriggerState zeroed;
  std::memset(static_cast<void*>(&zeroed), 0, sizeof zeroed);
  EXPECT_EQ(zeroed.lastValue, -1.0);
  EXPECT_EQ(zeroed.lastChangeTime, 0);
  const ParamTriggerState grown = kGrownParamTriggerState;
  EXPECT_EQ(grown.lastValue, 0.0);
}

// The list leaves fresh entries unwritten and moves only what was written;
// whatever the order of changes, it reads as a plain vector would.
TEST(ParamTriggerStates, ReadsAsAPlainListThroughInsertionsRemovalsAndPresses) {
  std::mt19937 random(7);
  ParamTriggerStates states;
  std::vector<ParamTriggerState> expected;
  states.reserve(64);
  for (int step = 0; step < 4000; ++step) {
    const int size = static_cast<int>(expected.size());
    // Up to three past the end, so the changes also meet lists that are too short and must grow
    // first.
    const int first = std::uniform_int_distribution<int>(0, size + 3)(random);
    const int count = std::uniform_int_distribution<int>(1, 40)(random);
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
      case 0:
        insertParamTriggerStates(states, first, count);
        // The gap gets grown entries, the insertion fresh ones: size 2, first 4, count 3 gives
        // grown entries 2 and 3, fresh 4 to 6.
        if (first > size) expected.resize(static_cast<std::size_t>(first), kGrownParamTriggerState);
        expected.insert(expected.begin() + first, static_cast<std::size_t>(count), ParamTriggerState{});
        break;
      case 1:
        removeParamTriggerStates(states, first, count);
        // Growing first keeps the erase in range: size 10, first 8, count 5 grows to 13, then
        // drops to 8.
        if (first + count > size) expected.resize(static_cast<std::size_t>(first + count), kGrownParamTriggerState);
        expected.erase(expected.begin() + first, expected.begin() + first + count);
        break;
      case 2: {
        const ParamTriggerState press{0.25 * (step % 5), step};
        *paramTriggerStateAt(states, first) = press;
        if (first >= size) expected.resize(static_cast<std::size_t>(first) + 1, kGrownParamTriggerState);
        expected[static_cast<std::size_t>(first)] = press;
        break;
      }
      default:
        // A plain resize fills with fresh entries, not grown ones.
        states.resize(static_cast<std::size_t>(first));
        expected.resize(static_cast<std::size_t>(first));
        break;
    }
    // Read as it stands: a reference that may change an entry counts as a write.
    const ParamTriggerStates& read = states;
    ASSERT_EQ(read.size(), expected.size()) << "step " << step;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_TRUE(sameEntry(read[i], expected[i])) << "step " << step << ", entry " << i;
    }
  }
}

}  // namespace
}  // namespace gridlark
