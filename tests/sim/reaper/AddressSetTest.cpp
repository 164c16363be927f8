#include "sim/reaper/AddressSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace {

const void* address(std::uintptr_t n) { return reinterpret_cast<const void*>(n * 16); }

// Against a reference set, through growth, erasures in the middle of probe
// runs and runs that wrap around the end of the table.
TEST(AddressSetTest, AnswersLikeAReferenceSetThroughInsertsAndErasures) {
  sim::AddressSet set(16);
  std::set<const void*> reference;
  std::mt19937 random(7);
  std::uniform_int_distribution<std::uintptr_t> pick(1, 300);
  for (int step = 0; step < 20000; ++step) {
    const void* candidate = address(pick(random));
    if (random() % 3 == 0) {
      set.erase(candidate);
      reference.erase(candidate);
    } else {
      set.insert(candidate);
      reference.insert(candidate);
    }
    ASSERT_EQ(set.size(), reference.size()) << "step " << step;
    if (step % 97 == 0) {
      for (std::uintptr_t n = 1; n <= 300; ++n) {
        ASSERT_EQ(set.contains(address(n)), reference.count(address(n)) == 1) << "step " << step << ", " << n;
      }
    }
  }
}

TEST(AddressSetTest, NullIsNeverInTheSet) {
  sim::AddressSet set;
  set.insert(nullptr);
  set.erase(nullptr);
  EXPECT_FALSE(set.contains(nullptr));
  EXPECT_EQ(set.size(), 0u);
}

}  // namespace
