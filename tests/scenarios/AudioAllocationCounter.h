// Counts the heap allocations and frees that plug-ins make inside their audio
// calls (process and event calls, as the simulated host makes them on its
// audio thread), so that a test can fail a block that allocates. The first
// allocation after each take() also prints its call stack to stderr, naming
// where it happened (with GRIDLARK_ALLOCATION_STACKS=all, every one does).
//
// Under the sanitizers the allocator's own hooks see every malloc and
// operator new; otherwise this program's operator new and delete count.
#pragma once

#include <cstdint>

namespace test {

struct AllocationCounts {
  std::uint64_t allocations = 0;
  std::uint64_t frees = 0;
  std::uint64_t audioCalls = 0;  // watched calls into the plug-ins
};

// Starts watching the host's audio calls; stops when destroyed.
class AudioAllocationCounter {
 public:
  AudioAllocationCounter();
  ~AudioAllocationCounter();
  AudioAllocationCounter(const AudioAllocationCounter&) = delete;
  AudioAllocationCounter& operator=(const AudioAllocationCounter&) = delete;

  // The counts since the last take, and a fresh start.
  AllocationCounts take();
};

}  // namespace test
