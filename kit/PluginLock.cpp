#include "kit/PluginLock.h"

#include <utility>

PluginLock::PluginLock() { InitializeCriticalSection(&criticalSection_); }

PluginLock::~PluginLock() {
  // A holder that destroys the lock lets go of the critical section first, so
  // that it is never deleted while entered; its queued tasks are dropped.
  if (isHeldByCurrentThread()) LeaveCriticalSection(&criticalSection_);
  DeleteCriticalSection(&criticalSection_);
}

// The critical section is entered once, by the outermost acquisition.
void PluginLock::enter() {
  EnterCriticalSection(&criticalSection_);
  lockCount_.store(1, std::memory_order_relaxed);
  ownerThreadId_.store(GetCurrentThreadId(), std::memory_order_relaxed);
}

void PluginLock::leave() noexcept {
  // The audio thread releases the lock in every block: without deferred
  // tasks nothing is made here (an empty deque already allocates).
  if (deferredTasks_.empty()) {
    ownerThreadId_.store(0, std::memory_order_relaxed);
    LeaveCriticalSection(&criticalSection_);
    return;
  }
  ownerThreadId_.store(0, std::memory_order_relaxed);
  std::deque<Task> batch;
  batch.swap(deferredTasks_);
  LeaveCriticalSection(&criticalSection_);
  while (!batch.empty()) {
    Task task = std::move(batch.front());
    batch.pop_front();
    task();
  }
}

void PluginLock::deferOrRun(Task task) {
  if (isHeldByCurrentThread()) {
    deferredTasks_.push_back(std::move(task));
  } else {
    task();
  }
}
