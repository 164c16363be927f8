// Every model object of one kind that exists, by address, so that a handle a
// plug-in hands in is known to be such an object, in constant time, before it
// is dereferenced. Objects enter in their constructor and leave in their
// destructor. Like the rest of the model, it changes on REAPER's main thread
// (or while the audio thread waits for its next block), never during a block.
#pragma once

#include "sim/reaper/PointerSet.h"

namespace sim {

template <typename T>
class ObjectRegistry {
 public:
  static void add(const T* object) { objects().insert(object); }
  static void remove(const T* object) { objects().erase(object); }
  static bool contains(const void* address) { return objects().contains(address); }

 private:
  // Never destroyed: an object of a static's lifetime may leave it at exit.
  static PointerSet& objects() {
    static auto* set = new PointerSet(4096);
    return *set;
  }
};

}  // namespace sim
