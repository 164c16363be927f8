// REAPER's function table as the simulator answers it: every function that
// the plug-ins bind (GRIDLARK_REAPER_FUNCTIONS) by name, plus the functions
// that plug-ins register themselves ("API_x" is found as "x").
//
// A function the simulator models answers as REAPER does; every other listed
// function answers with a trap that prints "simulated REAPER: <name> is not
// modelled" and aborts, so that a test log names it at once. A test can
// withhold a name, and the lookup then answers null for it, as REAPER does
// for a function it lacks.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sim/host/HostTime.h"
#include "sim/reaper/ModelLock.h"

// Installs a modelled function under its API name, typed as the list of
// REAPER's functions declares it, so a mismatched signature does not compile.
// The plug-ins get a wrapper that counts their calls; functions that only
// touch the model run under the model's lock as well.
#define GRIDLARK_SIM_DEFINE(table, name)                                                                  \
  ::sim::defineModelled<static_cast<ReaperFn_##name>(&name), ::sim::callsIntoPlugIns(#name),              \
                        ::sim::belongsToMainThread(#name)>(table, #name)

// Marks a modelled function that plug-ins call many times in a block: it is
// answered inside its counting wrapper, where a call of its own would cost
// about as much as the answer.
#define GRIDLARK_SIM_INLINE [[gnu::always_inline]] inline

namespace sim {

// Calls a modelled function and counts the call, so that a benchmark can say
// how many REAPER calls the plug-ins make. A relaxed load and store rather
// than an atomic increment: a count lost when two threads call the same
// function at once matters less than a locked instruction in every call.
template <auto Function>
struct CountedCall;

template <typename Result, typename... Args, Result (*Function)(Args...)>
struct CountedCall<Function> {
  static inline std::atomic<std::uint64_t> calls{0};
  static Result call(Args... args) {
    calls.store(calls.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    return HostTime::call<Function>(args...);
  }
};

class Registrations;

class ApiTable {
 public:
  explicit ApiTable(const Registrations& registrations);

  // Installs the modelled implementation of a listed function, with the
  // count of its calls when it has one.
  void define(const std::string& name, void* function, const std::atomic<std::uint64_t>* calls = nullptr);

  // The address REAPER answers for `name` (host-callback lookup and
  // plugin_getapi alike); null for a withheld or unknown name.
  void* lookup(const char* name) const;

  void withhold(const std::string& name) { withheld_.insert(name); }
  void unwithhold(const std::string& name) { withheld_.erase(name); }

  // An info value name (I_FREEMODE, ...) can be withheld too, as by a REAPER
  // version that does not know it yet: its gets answer 0, its sets fail.
  void withholdInfoName(const std::string& name) { withheldInfoNames_.insert(name); }
  bool knowsInfoName(std::string_view name) const {
    return withheldInfoNames_.empty() || withheldInfoNames_.find(name) == withheldInfoNames_.end();
  }

  // Listed functions, and which of them still answer the trap.
  std::vector<std::string> names() const;
  bool isModelled(const std::string& name) const { return modelled_.count(name) != 0; }

  // Calls of the modelled functions so far, by any thread (process-wide:
  // functions are counted, not tables).
  std::uint64_t callCount() const;
  // Calls of one modelled function so far; 0 for one not counted.
  std::uint64_t callCount(const std::string& name) const;

 private:
  const Registrations& registrations_;
  std::map<std::string, void*> functions_;
  std::set<std::string> modelled_;
  std::set<std::string> withheld_;
  std::set<std::string, std::less<>> withheldInfoNames_;
  std::map<std::string, const std::atomic<std::uint64_t>*> callCounts_;
};

// The wrapper a modelled function is installed with, chosen at compile time
// so that only it is made.
template <auto Function, bool CallsIntoPlugIns>
constexpr auto lockedUnless() {
  if constexpr (CallsIntoPlugIns) {
    return Function;
  } else {
    return &ModelLocked<Function>::call;
  }
}

// The functions REAPER allows on its main thread only: undo, actions,
// registration, the docker, FX windows and the calls on its windows. The
// walks over the whole project's items are among them: REAPER promises them
// to no other thread, and they grow with the project.
constexpr bool belongsToMainThread(std::string_view name) {
  constexpr std::string_view kPrefixes[] = {"Undo_", "Main_OnCommand", "Dock", "TrackList_", "MIDIEditor_"};
  constexpr std::string_view kNames[] = {"plugin_register",
                                         "TrackFX_Show",
                                         "TrackFX_GetOpen",
                                         "UpdateArrange",
                                         "UpdateTimeline",
                                         "adjustZoom",
                                         "PreventUIRefresh",
                                         "InsertMedia",
                                         "CountMediaItems",
                                         "GetMediaItem",
                                         "GetMediaItemTakeByGUID",
                                         "CountSelectedMediaItems",
                                         "GetSelectedMediaItem"};
  for (std::string_view prefix : kPrefixes)
    if (name.starts_with(prefix)) return true;
  for (std::string_view whole : kNames)
    if (name == whole) return true;
  return false;
}

// Reports a call of a main-thread function made on any other thread (the
// audio thread included) as a check failure.
void checkMainThreadCall(const char* name);

template <auto Function>
struct MainThreadChecked;

template <typename Result, typename... Args, Result (*Function)(Args...)>
struct MainThreadChecked<Function> {
  static inline const char* name = "";
  static Result call(Args... args) {
    checkMainThreadCall(name);
    return Function(args...);
  }
};

template <auto Function, bool MainThreadOnly>
constexpr auto checkedIf() {
  if constexpr (MainThreadOnly) {
    return &MainThreadChecked<Function>::call;
  } else {
    return Function;
  }
}

template <auto Function, bool CallsIntoPlugIns, bool MainThreadOnly>
void defineModelled(ApiTable& table, const char* name) {
  constexpr auto locked = lockedUnless<Function, CallsIntoPlugIns>();
  if constexpr (MainThreadOnly) MainThreadChecked<locked>::name = name;
  using Counted = CountedCall<checkedIf<locked, MainThreadOnly>()>;
  table.define(name, reinterpret_cast<void*>(&Counted::call), &Counted::calls);
}

// Prints what was called and aborts: the trap of every unmodelled function.
[[noreturn]] void reportNotModelled(const char* name);

}  // namespace sim
