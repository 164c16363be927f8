// Every model object of one kind that exists, by address, so that a handle a
// plug-in hands in is known to be such an object, in constant time, before it
// is dereferenced. Objects enter in their constructor and leave in their
// destructor. Like the rest of the model, it changes on REAPER's main thread
// (or while the audio thread waits for its next block), never during a block.
#pragma once

#include <atomic>
#include <cstdint>

#include "sim/reaper/AddressSet.h"

namespace sim {

template <typename T>
class ObjectRegistry {
 public:
  static void add(const T* object) { objects().insert(object); }
  static void remove(const T* object) {
    objects().erase(object);
    removals().fetch_add(1, std::memory_order_release);
  }
  // A plug-in asks about one object several times in a row (the item, then
  // its active take, then the take's GUID): the last address found is known
  // without a look-up until an object of the kind leaves.
  static bool contains(const void* address) {
    if (!address) return false;
    thread_local Found last;
    const uint64_t removed = removals().load(std::memory_order_acquire);
    if (last.address == address && last.removals == removed) return true;
    if (!objects().contains(address)) return false;
    last = {address, removed};
    return true;
  }

 private:
  struct Found {
    const void* address = nullptr;
    uint64_t removals = 0;
  };

  // Never destroyed: an object of a static's lifetime may leave it at exit.
  static AddressSet& objects() {
    static auto* set = new AddressSet(4096);
    return *set;
  }
  static std::atomic<uint64_t>& removals() {
    static auto* count = new std::atomic<uint64_t>(0);
    return *count;
  }
};

}  // namespace sim
