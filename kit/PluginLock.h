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

  // Nested acquisition by the holding thread is allowed, and only counts:
  // code that takes the lock around every small step (a state load takes it
  // for every parameter, a column stop for every switch it tells the host
  // of) pays next to nothing.
  void acquire() {
    if (isHeldByCurrentThread()) {
      lockCount_.store(lockCount() + 1, std::memory_order_relaxed);
      return;
    }
    enter();
  }
  // Leaves one level; the outermost release runs the deferred tasks in order,
  // on this thread, after the lock is free. A task that throws ends the process.
  void release() noexcept {
    const int remaining = lockCount() - 1;
    lockCount_.store(remaining, std::memory_order_relaxed);
    if (remaining == 0) leave();
  }

  // The holder's task waits for its outermost release; any other thread's
  // task runs at once. The owner test needs no lock: a thread only ever finds
  // its own id there while it holds the lock.
  void deferOrRun(Task task);

  bool isHeldByCurrentThread() const { return ownerThreadId() == GetCurrentThreadId(); }
  DWORD ownerThreadId() const { return ownerThreadId_.load(std::memory_order_relaxed); }
  int lockCount() const { return lockCount_.load(std::memory_order_relaxed); }

 private:
  // The outermost acquisition and release.
  void enter();
  void leave() noexcept;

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
