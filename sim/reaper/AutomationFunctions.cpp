#include "sim/reaper/AutomationFunctions.h"

#include <cstdio>
#include <cstdlib>

#include "platform/reaper/ReaperFunctions.h"
#include "sim/reaper/ApiTable.h"
#include "sim/reaper/Reaper.h"

namespace sim {

namespace {

Reaper& reaper() { return Reaper::running(); }

// TrackFX_Show flags.
constexpr int kHideChain = 0;
constexpr int kShowChain = 1;
constexpr int kHideFloating = 2;
constexpr int kShowFloating = 3;

// The envelope handle of an automated parameter is the address of its entry
// in the FX's set: stable while the parameter stays automated, distinct for
// every FX and parameter, and never the address of a take envelope. The
// envelope functions of takes do not know it and answer it as no envelope.
TrackEnvelope* GetFXEnvelope(MediaTrack* track, int fxindex, int parameterindex, bool create) {
  Fx* fx = reaper().fx(track, fxindex);
  if (!fx || parameterindex < 0) return nullptr;
  auto found = fx->automatedParams.find(parameterindex);
  if (found == fx->automatedParams.end()) {
    if (!create) return nullptr;
    found = fx->automatedParams.insert(parameterindex).first;
  }
  return reinterpret_cast<TrackEnvelope*>(const_cast<int*>(&*found));
}

int GetGlobalAutomationOverride() { return reaper().globalAutomationOverride; }

// -1 for a track that is not live, as for a missing one.
int GetTrackAutomationMode(MediaTrack* tr) {
  Track* track = reaper().track(tr);
  return track ? static_cast<int>(track->info.get("I_AUTOMODE")) : -1;
}

// Only the floating window is modelled: showing it opens the plug-in's
// editor there and hiding it closes the editor, at once, as REAPER does. The
// chain window's flags change nothing that the API answers.
void TrackFX_Show(MediaTrack* track, int index, int showFlag) {
  if (Track* shown = reaper().track(track); shown && (showFlag == kShowChain || showFlag == kHideChain)) {
    shown->chainWindowOpen = showFlag == kShowChain;
  }
  Fx* fx = reaper().fx(track, index);
  if (!fx) return;
  switch (showFlag) {
    case kHideFloating:
      fx->hideFloatingWindow();
      break;
    case kShowFloating:
      fx->showFloatingWindow();
      break;
    case kHideChain:
    case kShowChain:
    default:
      break;
  }
}

bool TrackFX_GetOpen(MediaTrack* track, int fx) {
  Fx* found = reaper().fx(track, fx);
  return found && found->isFloatingWindowOpen();
}

}  // namespace

void installAutomationFunctions(ApiTable& table) {
  GRIDLARK_SIM_DEFINE(table, GetFXEnvelope);
  GRIDLARK_SIM_DEFINE(table, GetGlobalAutomationOverride);
  GRIDLARK_SIM_DEFINE(table, GetTrackAutomationMode);
  GRIDLARK_SIM_DEFINE(table, TrackFX_GetOpen);
  GRIDLARK_SIM_DEFINE(table, TrackFX_Show);
}

}  // namespace sim
