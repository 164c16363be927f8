// REAPER's own locking, as far as the simulator needs it. A plug-in calls
// REAPER's item, take, time-map and transport functions from the audio
// thread while the main thread works on the same project, and REAPER keeps
// its project whole meanwhile. So does the simulator: every modelled function
// that only reads or writes the model runs under one process-wide lock.
//
// Functions that call into plug-ins (state chunks, FX, actions, undo points,
// the transport buttons) run without it: a plug-in holds its own lock while
// its audio block calls REAPER, so REAPER must never wait for a plug-in while
// it holds the model's lock.
#pragma once

#include <atomic>
#include <mutex>
#include <string_view>

namespace sim {

// Recursive for the thread that holds it, and cheap where it is taken most:
// by one thread at a time, around each API call. The thread's own depth
// decides whether the flag is taken at all, taking it is one exchange and
// letting go one store. A thread that finds it taken spins briefly and then
// yields until it is free: the model's functions are short, and the
// simulator's threads seldom meet.
class ModelLock {
 public:
  void lock() {
    if (depth_++ == 0) acquire();
  }
  void unlock() {
    if (--depth_ == 0) held_.store(false, std::memory_order_release);
  }

 private:
  void acquire() {
    while (held_.exchange(true, std::memory_order_acquire)) waitUntilFree();
  }
  void waitUntilFree() const;

  // One model lock exists, so one depth per thread serves it.
  static thread_local int depth_;
  std::atomic<bool> held_{false};
};

ModelLock& modelLock();

// True for the modelled functions that may call into a plug-in.
bool callsIntoPlugIns(std::string_view name);

template <auto Function>
struct ModelLocked;

template <typename Result, typename... Args, Result (*Function)(Args...)>
struct ModelLocked<Function> {
  static Result call(Args... args) {
    std::lock_guard lock(modelLock());
    return Function(args...);
  }
};

}  // namespace sim
