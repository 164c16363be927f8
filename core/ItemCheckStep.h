// A stretch of work under the plug-in lock (the beat step, the dispatch of a
// cell's MIDI key) in which each slot's item is validated with REAPER at most
// once: REAPER cannot delete an item while the plug-in's audio block or its
// MIDI input runs, so an item found valid stays valid until the step ends.
// Outside a step every read of an item validates it.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/reaper/ReaperTypes.h"

class PluginLock;

namespace gridlark {

class ItemCheckStep {
 public:
  // Where a plug-in instance keeps its running step; only the thread that
  // holds the instance's lock may find it there.
  using Holder = std::atomic<const ItemCheckStep*>;

  // Begins a step of the instance; its lock is held by this thread.
  ItemCheckStep(ReaProject* project, Holder& holder);
  ~ItemCheckStep();
  ItemCheckStep(const ItemCheckStep&) = delete;
  ItemCheckStep& operator=(const ItemCheckStep&) = delete;

  // The step the calling thread runs in the instance, or null.
  static const ItemCheckStep* current(PluginLock& lock, const Holder& holder);

  // Unique across instances and steps, never 0.
  std::uint64_t number() const { return number_; }
  // Whether the project was REAPER's current one when the step began.
  bool projectIsCurrent() const { return projectIsCurrent_; }

 private:
  Holder& holder_;
  const ItemCheckStep* outer_;
  std::uint64_t number_;
  bool projectIsCurrent_;
};

}  // namespace gridlark
