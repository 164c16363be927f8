/*
 * Fills a name-to-address table with a trap for every listed function, so a function that is never
 * defined still has an address and stops the program when called, not when bound. define replaces
 * traps with modelled functions and notes their call counters; lookup answers from the table and
 * falls back on what the plug-ins registered.
 */
#include "sim/reaper/ApiTable.h"

#include <cstdio>
#include <cstdlib>

#include <string>

#include "platform/reaper/ReaperFunctions.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/Registrations.h"

namespace sim {

void reportNotModelled(const char* name) {
  std::fprintf(stderr, "simulated REAPER: %s is not modelled\n", name);
  // abort need not flush open streams, so the message is pushed out first.
  std::fflush(stderr);
  std::abort();
}

void checkMainThreadCall(const char* name) {
  Reaper* reaper = Reaper::active();
  // With no active simulator there is no main thread to compare with, and the call passes.
  if (reaper && !reaper->isMainThread()) {
    reaper->checks().fail(std::string(name) + " called off REAPER's main thread");
  }
}

namespace {

// One trap per listed function, with the function's own signature, so a
// plug-in can call it through its bound pointer and be stopped by name.
template <typename Tag, typename Function>
struct Trap;

template <typename Tag, typename Result, typename... Args>
struct Trap<Tag, Result (*)(Args...)> {
  // Needs no return statement even for a non-void Result, because reportNotModelled never returns.
  static Result call(Args...) { reportNotModelled(Tag::name); }
};

namespace tags {
#define GRIDLARK_SIM_TRAP_TAG(ret, fn, params) \
  struct fn {                                  \
    static constexpr const char* name = #fn;   \
  };
GRIDLARK_REAPER_FUNCTIONS(GRIDLARK_SIM_TRAP_TAG)
GRIDLARK_REAPER_OPTIONAL_FUNCTIONS(GRIDLARK_SIM_TRAP_TAG)
#undef GRIDLARK_SIM_TRAP_TAG
}  // namespace tags

}  // namespace

ApiTable::ApiTable(const Registrations& registrations) : registrations_(registrations) {
#define GRIDLARK_SIM_TRAP(ret, fn, params) \
  functions_[#fn] = reinterpret_cast<void*>(&Trap<tags::fn, ReaperFn_##fn>::call);
  GRIDLARK_REAPER_FUNCTIONS(GRIDLARK_SIM_TRAP)
  GRIDLARK_REAPER_OPTIONAL_FUNCTIONS(GRIDLARK_SIM_TRAP)
#undef GRIDLARK_SIM_TRAP
}

void ApiTable::define(const std::string& name, void* function, const std::atomic<std::uint64_t>* calls) {
  functions_[name] = function;
  modelled_.insert(name);
  if (calls) {
    callCounts_[name] = calls;
  } else {
    // A redefinition without a counter drops the earlier one, or callCount would go on reporting
    // it under this name.
    callCounts_.erase(name);
  }
}

std::uint64_t ApiTable::callCount() const {
  std::uint64_t total = 0;
  // define stores no null counter, so the pointers need no test here.
  for (const auto& entry : callCounts_) total += entry.second->load(std::memory_order_relaxed);
  return total;
}

std::uint64_t ApiTable::callCount(const std::string& name) const {
  const auto it = callCounts_.find(name);
  return it == callCounts_.end() ? 0 : it->second->load(std::memory_order_relaxed);
}

void* ApiTable::lookup(const char* name) const {
  // Tested before both sources, so a withheld name stays hidden even when a plug-in registered it.
  if (!name || withheld_.count(name)) return nullptr;
  auto it = functions_.find(name);
  if (it != functions_.end()) return it->second;
  return registrations_.api(name);
}

std::vector<std::string> ApiTable::names() const {
  std::vector<std::string> names;
  for (const auto& entry : functions_) names.push_back(entry.first);
  return names;
}

}  // namespace sim
