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

namespace sim {

std::recursive_mutex& modelLock();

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
