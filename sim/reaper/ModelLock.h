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

#include <mutex>
#include <string_view>

#include "sim/host/SpinLock.h"

namespace sim {

// Recursive for the thread that holds it, and cheap where it is taken most:
// by one thread at a time, around each API call. The thread's own depth
// decides whether the spin lock is taken at all: the model's functions are
// short, and the simulator's threads seldom meet.
class ModelLock {
 public:
  [[gnu::always_inline]] void lock() {
    if (depth_++ == 0) held_.lock();
  }
  [[gnu::always_inline]] void unlock() {
    if (--depth_ == 0) held_.unlock();
  }

 private:
  // One model lock exists, so one depth per thread serves it. Defined here,
  // constant-initialised, so that reading it is a plain thread-local access.
  static constinit inline thread_local int depth_ = 0;
  SpinLock held_;
};

inline ModelLock& modelLock() {
  static ModelLock lock;
  return lock;
}

// True for the modelled functions that may call into a plug-in.
constexpr bool callsIntoPlugIns(std::string_view name) {
  constexpr std::string_view kPrefixes[] = {"TrackFX_",    "CSurf_",      "Undo_",  "Main_OnCommand",
                                            "MIDIEditor_", "InsertMedia", "plugin_"};
  constexpr std::string_view kNames[] = {"GetSetTrackState2", "GetTrackStateChunk", "SetTrackStateChunk"};
  for (std::string_view prefix : kPrefixes)
    if (name.starts_with(prefix)) return true;
  for (std::string_view whole : kNames)
    if (name == whole) return true;
  return false;
}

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
