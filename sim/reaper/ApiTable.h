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

#include <map>
#include <set>
#include <string>
#include <vector>

#include "sim/reaper/ModelLock.h"

// Installs a modelled function under its API name, typed as the list of
// REAPER's functions declares it, so a mismatched signature does not compile.
// Functions that only touch the model run under the model's lock.
#define GRIDLARK_SIM_DEFINE(table, name)                                                        \
  (table).define(#name, ::sim::callsIntoPlugIns(#name)                                          \
                            ? reinterpret_cast<void*>(static_cast<ReaperFn_##name>(&name))      \
                            : reinterpret_cast<void*>(                                          \
                                  &::sim::ModelLocked<static_cast<ReaperFn_##name>(&name)>::call))

namespace sim {

class Registrations;

class ApiTable {
 public:
  explicit ApiTable(const Registrations& registrations);

  // Installs the modelled implementation of a listed function.
  void define(const std::string& name, void* function);

  // The address REAPER answers for `name` (host-callback lookup and
  // plugin_getapi alike); null for a withheld or unknown name.
  void* lookup(const char* name) const;

  void withhold(const std::string& name) { withheld_.insert(name); }
  void unwithhold(const std::string& name) { withheld_.erase(name); }

  // Listed functions, and which of them still answer the trap.
  std::vector<std::string> names() const;
  bool isModelled(const std::string& name) const { return modelled_.count(name) != 0; }

 private:
  const Registrations& registrations_;
  std::map<std::string, void*> functions_;
  std::set<std::string> modelled_;
  std::set<std::string> withheld_;
};

// Prints what was called and aborts: the trap of every unmodelled function.
[[noreturn]] void reportNotModelled(const char* name);

}  // namespace sim
