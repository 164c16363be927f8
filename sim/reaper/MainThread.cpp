// REAPER's main-thread services that call back into plug-ins: the control
// surfaces' periodic run, the idle call of open plug-in windows and actions
// run through the plug-ins' hooks.
#include <algorithm>
#include <mutex>

#include "platform/reaper/ReaperInterfaces.h"
#include "sim/reaper/Fx.h"
#include "sim/reaper/Item.h"
#include "sim/reaper/ModelLock.h"
#include "sim/reaper/Track.h"
#include "sim/reaper/Reaper.h"

namespace sim {

void Reaper::runMainThread() {
  for (const std::string& ident : docker_.takeDestroyedEntries()) {
    checks_.fail("docker entry \"" + ident + "\" outlived its window: DockWindowRemove comes before DestroyWindow");
  }
  reserveEnvelopesAhead();
  // A surface may be unregistered by another's run; only live ones run.
  const std::vector<void*> surfaces = registrations_.find("csurf_inst");
  for (void* surface : surfaces) {
    const std::vector<void*> live = registrations_.find("csurf_inst");
    if (std::find(live.begin(), live.end(), surface) == live.end()) continue;
    static_cast<IReaperControlSurface*>(surface)->Run();
  }
  idleOpenEditors();
}

void Reaper::idleOpenEditors() {
  // Gathered first: an idle call may change what is open.
  std::vector<Plugin*> shown;
  for (auto& project : projects_) {
    forEachTrack(*project, [&](Track& track) {
      for (bool input : {false, true}) {
        for (auto& fx : track.chain(input)) {
          if (fx->isFloatingWindowOpen()) shown.push_back(&fx->plugin());
        }
      }
    });
  }
  for (Plugin* plugin : shown) {
    if (plugin->isOpen()) plugin->dispatch(effEditIdle);
  }
}

// Under the model's lock: the audio thread adds points to these envelopes
// meanwhile, under the same lock.
void Reaper::reserveEnvelopesAhead() {
  std::lock_guard lock(modelLock());
  for (auto& project : projects_) {
    for (auto& track : project->tracks) {
      for (auto& item : track->items) {
        for (auto& take : item->takes) {
          for (auto& envelope : take->envelopes) envelope->reserveAhead();
        }
      }
    }
  }
}

bool Reaper::runAction(int commandId, int flag) {
  for (void* hook : registrations_.find("hookcommand")) {
    if (reinterpret_cast<HookCommandProc>(hook)(commandId, flag)) return true;
  }
  return false;
}

int Reaper::actionToggleState(int commandId) {
  for (void* hook : registrations_.find("toggleaction")) {
    const int state = reinterpret_cast<ToggleActionProc>(hook)(commandId);
    if (state != -1) return state;
  }
  return -1;
}

}  // namespace sim
