// The plug-in kit's one lock type: recursive, aware of its holder, and able to
// hold back work until the holder lets go.
#pragma once

#include "platform/win32/win32.h"

#include <atomic>
#include <deque>
#include <functional>

class PluginLock {
 public:
  using Task = std::function<void()>;

  PluginLock();
  ~PluginLock();  // queued tasks are dropped without running
  PluginLock(const PluginLock&) = delete;
  PluginLock& operator=(const PluginLock&) = delete;

  // Nested acquisition by the holding thread is allowed.
  void acquire();
  // Leaves one level; the outermost release runs the deferred tasks in order,
  // on this thread, after the lock is free. A task that throws ends the process.
  void release() noexcept;

  // The holder's task waits for its outermost release; any other thread's
  // task runs at once. The owner test needs no lock: a thread only ever finds
  // its own id there while it holds the lock.
  void deferOrRun(Task task);

  bool isHeldByCurrentThread() const;
  DWORD ownerThreadId() const { return ownerThreadId_.load(std::memory_order_relaxed); }
  int lockCount() const { return lockCount_.load(std::memory_order_relaxed); }

 private:
  // Written only inside the critical section; atomic because other threads
  // read the owner for the deferral test without entering it.
  std::atomic<int> lockCount_{0};
  std::atomic<DWORD> ownerThreadId_{0};
  std::deque<Task> deferredTasks_;
  CRITICAL_SECTION criticalSection_;
};

// Holds a lock (or nothing, for a null pointer) for a scope.
class PluginLockGuard {
 public:
  explicit PluginLockGuard(PluginLock* lock) : lock_(lock) {
    if (lock_) lock_->acquire();
  }
  explicit PluginLockGuard(PluginLock& lock) : PluginLockGuard(&lock) {}
  ~PluginLockGuard() {
    if (lock_) lock_->release();
  }
  PluginLockGuard(const PluginLockGuard&) = delete;
  PluginLockGuard& operator=(const PluginLockGuard&) = delete;

 private:
  PluginLock* lock_;
};
