// The queue of main-thread tasks: any thread appends, the main thread takes
// them in order. The audio thread appends too, so its room is made ahead on
// the main thread: an append allocates only when a burst outgrows the room
// (then the queue grows rather than lose a task).
#pragma once

#include <cstddef>
#include <vector>

#include "core/MainThreadTask.h"

namespace gridlark {

class MainThreadTaskQueue {
 public:
  MainThreadTaskQueue();

  void push(MainThreadTask task);
  // False when empty.
  bool pop(MainThreadTask& task);
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  // Main thread: keeps at least half of the room free.
  void reserveAhead();

 private:
  void grow(size_t capacity);

  std::vector<MainThreadTask> slots_;
  size_t head_ = 0;
  size_t count_ = 0;
};

}  // namespace gridlark
