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
    removals_.fetch_add(1, std::memory_order_release);
  }
  // A plug-in asks about one object several times in a row (the item, then
  // its active take, then the take's GUID): the last address found is known
  // without a look-up until an object of the kind leaves. That repeat costs
  // a few instructions: the thread's last find and the removal count are
  // plain reads, and only a new address goes to the set.
  [[gnu::always_inline]] static bool contains(const void* address) {
    if (!address) return false;
    const uint64_t removed = removals_.load(std::memory_order_acquire);
    if (last_.address == address && last_.removals == removed) return true;
    return containsNew(address, removed);
  }
  // An object the model has just handed out, live by how it was reached (the
  // active take of a live item): the plug-in's next question about it, as a
  // save asks for each slot's take GUID, needs no look-up either.
  static void remember(const T* object) {
    if (object) last_ = {object, removals()};
  }
  // How many objects of the kind have left so far: an address found while
  // the count stood where it stands now still holds its object.
  static uint64_t removals() { return removals_.load(std::memory_order_acquire); }

 private:
  struct Found {
    const void* address = nullptr;
    uint64_t removals = 0;
  };

  [[gnu::noinline]] static bool containsNew(const void* address, uint64_t removed) {
    if (!objects().contains(address)) return false;
    last_ = {address, removed};
    return true;
  }

  static constinit inline thread_local Found last_{};
  // A plain atomic, never destroyed before the objects: it has no destructor.
  static constinit inline std::atomic<uint64_t> removals_{0};

  // Never destroyed: an object of a static's lifetime may leave it at exit.
  static AddressSet& objects() {
    static auto* set = new AddressSet(4096);
    return *set;
  }
};

}  // namespace sim
