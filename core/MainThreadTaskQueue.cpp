/*
 * A ring buffer: tasks lie from head_ onwards and wrap past the end of the vector, so taking one
 * moves no others. No lock is taken here, so callers on different threads must serialise their
 * calls.
 */
#include "core/MainThreadTaskQueue.h"

#include <utility>

namespace gridlark {

namespace {

constexpr size_t kInitialRoom = 256;

}  // namespace

MainThreadTaskQueue::MainThreadTaskQueue() : slots_(kInitialRoom) {}

void MainThreadTaskQueue::push(MainThreadTask task) {
  // In a full ring the next free index would be head_ itself, the oldest waiting task.
  if (count_ == slots_.size()) grow(2 * slots_.size());
  slots_[(head_ + count_) % slots_.size()] = std::move(task);
  ++count_;
}

bool MainThreadTaskQueue::pop(MainThreadTask& task) {
  if (count_ == 0) return false;
  // Moved out and reset, so that what the task holds goes with the caller's copy.
  task = std::exchange(slots_[head_], MainThreadTask());
  head_ = (head_ + 1) % slots_.size();
  --count_;
  return true;
}

void MainThreadTaskQueue::reserveAhead() {
  // With 128 tasks in 256 slots this grows to 4 * 128 + 256 = 768.
  if (2 * count_ >= slots_.size()) grow(4 * count_ + kInitialRoom);
}

void MainThreadTaskQueue::grow(size_t capacity) {
  std::vector<MainThreadTask> bigger(capacity);
  // Unwraps the ring so that the oldest task lands at index 0, which is why head_ restarts there.
  for (size_t i = 0; i < count_; ++i) bigger[i] = std::move(slots_[(head_ + i) % slots_.size()]);
  slots_.swap(bigger);
  head_ = 0;
}

}  // namespace gridlark
