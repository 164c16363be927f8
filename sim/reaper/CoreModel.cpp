#include "sim/reaper/CoreModel.h"
#include "sim/reaper/ApiTable.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/reaper/ReaperFunctions.h"
#include "sim/driver/Driver.h"
#include "sim/host/EffectRegistry.h"
#include "sim/reaper/Reaper.h"

namespace sim {

namespace {

Reaper& reaper() { return Reaper::running(); }

double time_precise() { return reaper().clock().now(); }

void Undo_BeginBlock2(ReaProject* proj) { reaper().undo().begin(proj); }

void Undo_EndBlock2(ReaProject* proj, const char* descchange, int extraflags) {
  Reaper& r = reaper();
  const std::string title = descchange ? descchange : "";
  // REAPER may call back into a plug-in while it records the undo point.
  if (Win32CriticalSectionsHeld() > 0) {
    r.checks().fail("undo block \"" + title + "\" ended while the thread holds a plug-in lock");
  }
  if (!r.endUndoBlock(proj, title, extraflags)) {
    r.checks().fail("undo block \"" + title + "\" ended but none was open");
  }
}

// Nonzero when there was something to undo (redo).
int Undo_DoUndo2(ReaProject* proj) {
  Project* project = reaper().project(proj);
  return project && reaper().undoHistory().undo(*project) ? 1 : 0;
}

int Undo_DoRedo2(ReaProject* proj) {
  Project* project = reaper().project(proj);
  return project && reaper().undoHistory().redo(*project) ? 1 : 0;
}

// The parameter count each effect had at its last notice. An effect seen
// while its instance is still being built, or owned by another instance than
// before, starts afresh: effect records are reused after an instance closes.
class ParamListCheck {
 public:
  void operator()(Checks& checks, AEffect* effect, int first, int count) {
    if (!effect) return;
    const int params = effect->numParams;
    const std::string where = "parameter-list notice {" + std::to_string(first) + ", " + std::to_string(count) +
                              "} with " + std::to_string(params) + " parameters: ";
    if (count == 0) checks.fail(where + "nothing changed");
    if (count > 0 && (first < 0 || first + count > params)) checks.fail(where + "insertion beyond the parameters");
    if (count < 0 && (first < 0 || first > params)) checks.fail(where + "removal beyond the parameters");

    Plugin* owner = effect_registry::find(effect);
    std::lock_guard<std::mutex> guard(mutex_);
    auto known = counts_.find(effect);
    if (owner && known != counts_.end() && known->second.owner == owner && known->second.params + count != params) {
      checks.fail(where + "the previous notice left " + std::to_string(known->second.params));
    }
    counts_[effect] = {owner, params};
  }

 private:
  struct Known {
    Plugin* owner;
    int params;
  };
  std::mutex mutex_;
  std::map<AEffect*, Known> counts_;
};

}  // namespace

bool Reaper::endUndoBlock(ReaProject* handle, const std::string& title, int flags) {
  bool pointMade = false;
  const bool wasOpen = undo_.end(handle, title, flags, &pointMade);
  if (Project* made = pointMade ? project(handle) : nullptr) undoHistory_.record(*made, title, flags);
  return wasOpen;
}

void Reaper::makeUndoPoint(const std::string& title, int flags) {
  ReaProject* current = currentProject();
  undo_.begin(current);
  endUndoBlock(current, title, flags);
}

void installCoreModel(Reaper& r) {
  GRIDLARK_SIM_DEFINE(r.api(), Undo_BeginBlock2);
  GRIDLARK_SIM_DEFINE(r.api(), Undo_EndBlock2);
  GRIDLARK_SIM_DEFINE(r.api(), time_precise);
  // Not in the binding table (the plug-ins do not call them): answered by
  // name all the same, as REAPER does.
  defineModelled<&Undo_DoUndo2, true, true>(r.api(), "Undo_DoUndo2");
  defineModelled<&Undo_DoRedo2, true, true>(r.api(), "Undo_DoRedo2");
  auto check = std::make_shared<ParamListCheck>();
  Checks& checks = r.checks();
  r.host().setParamListHook(
      [check, &checks](AEffect* effect, int first, int count) { (*check)(checks, effect, first, count); });
}

}  // namespace sim
