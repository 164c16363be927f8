#include "tests/fuzz/FuzzSession.h"

#include <cstdio>
#include <cstdlib>

#include "platform/win32/Win32Simulation.h"
#include "tests/scenarios/GridlarkInstance.h"

namespace gridlark::fuzz {

sim::Reaper& session() {
  // Never destroyed: plug-in singletons torn down at exit must still find
  // their REAPER, and a static pointer keeps the leak checker quiet.
  static sim::Reaper* reaper = [] {
    auto* created = new sim::Reaper();
    created->addTrack(created->currentProject(), "Fuzz");
    // One instance stays open, as in any project that uses the plug-in: the
    // helpers that work on chunk text call REAPER through its binding.
    static test::GridlarkInstance* const resident = new test::GridlarkInstance();
    (void)resident;
    return created;
  }();
  return *reaper;
}

void settleSession() {
  sim::Reaper& reaper = session();
  reaper.runMainThread();
  // A misuse of REAPER's API is as much a finding as a crash.
  for (const std::string& failure : reaper.checks().failures()) std::fprintf(stderr, "REAPER check: %s\n", failure.c_str());
  if (!reaper.checks().failures().empty()) std::abort();
  reaper.clearConsole();
  Win32ClearRecords();
}

}  // namespace gridlark::fuzz
