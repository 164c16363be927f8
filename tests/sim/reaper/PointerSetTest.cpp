// The flat address set behind the model's registries: whatever order objects
// come and go in, the set answers exactly for the addresses still in it.
#include "sim/reaper/PointerSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace {

const void* addressOf(std::uintptr_t n) { return reinterpret_cast<const void*>(n); }

// Checks the set against a reference for every address that was ever used.
void expectSame(const sim::PointerSet& set, const std::set<const void*>& reference,
                const std::vector<const void*>& used) {
  ASSERT_EQ(set.size(), reference.size());
  for (const void* address : used) EXPECT_EQ(set.contains(address), reference.count(address) != 0) << address;
}

TEST(PointerSet, answersOnlyForAddressesStillIn) {
  // Neighbouring objects, and addresses that differ only above the bits the
  // hash looks at first, so that many of them share cells and runs.
  std::vector<const void*> used;
  for (std::uintptr_t n = 1; n <= 300; ++n) used.push_back(addressOf(0x10000 + n * 16));
  for (std::uintptr_t n = 1; n <= 300; ++n) used.push_back(addressOf(n << 40));

  sim::PointerSet set;
  std::set<const void*> reference;
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    const void* address = used[random() % used.size()];
    if (random() % 3 == 0) {
      set.erase(address);
      reference.erase(address);
    } else {
      set.insert(address);
      reference.insert(address);
    }
  }
  expectSame(set, reference, used);
  for (const void* address : used) {
    set.erase(address);
    reference.erase(address);
  }
  expectSame(set, reference, used);
}

TEST(PointerSet, ignoresNullAndRepeats) {
  sim::PointerSet set;
  set.insert(nullptr);
  EXPECT_FALSE(set.contains(nullptr));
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
