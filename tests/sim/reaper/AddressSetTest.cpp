#include "sim/reaper/AddressSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace {

// Neighbouring objects, and addresses that differ only in their high bits,
// so that many of them share home slots and runs.
std::vector<const void*> addressesToUse() {
  std::vector<const void*> used;
  for (std::uintptr_t n = 1; n <= 300; ++n) used.push_back(reinterpret_cast<const void*>(0x10000 + n * 16));
  for (std::uintptr_t n = 1; n <= 300; ++n) used.push_back(reinterpret_cast<const void*>(n << 40));
  return used;
}

// Against a reference set, through growth, erasures in the middle of probe
// runs and runs that wrap around the end of the table.
TEST(AddressSetTest, AnswersLikeAReferenceSetThroughInsertsAndErasures) {
  const std::vector<const void*> used = addressesToUse();
  sim::AddressSet set(16);
  std::set<const void*> reference;
  std::mt19937 random(7);
  auto expectSame = [&](int step) {
    ASSERT_EQ(set.size(), reference.size()) << "step " << step;
    for (const void* candidate : used) {
      ASSERT_EQ(set.contains(candidate), reference.count(candidate) == 1) << "step " << step << ", " << candidate;
    }
  };
  for (int step = 0; step < 20000; ++step) {
    const void* candidate = used[random() % used.size()];
    if (random() % 3 == 0) {
      set.erase(candidate);
      reference.erase(candidate);
    } else {
      set.insert(candidate);
      reference.insert(candidate);
    }
    if (step % 97 == 0) expectSame(step);
  }
  for (const void* candidate : used) {
    set.erase(candidate);
    reference.erase(candidate);
  }
  expectSame(20000);
}

TEST(AddressSetTest, NullIsNeverInTheSet) {
  sim::AddressSet set;
  set.insert(nullptr);
  set.erase(nullptr);
  EXPECT_FALSE(set.contains(nullptr));
  EXPECT_EQ(set.size(), 0u);
}

TEST(AddressSetTest, AnAddressIsHeldOnce) {
  sim::AddressSet set;
  int object = 0;
  set.insert(&object);
  set.insert(&object);
  EXPECT_EQ(set.size(), 1u);
  set.erase(&object);
  set.erase(&object);
  EXPECT_FALSE(set.contains(&object));
  EXPECT_EQ(set.size(), 0u);
}

}  // namespace
