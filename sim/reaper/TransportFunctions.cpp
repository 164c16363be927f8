/*
 * Forwards REAPER's transport calls to the model of the Reaper that is running at the moment of
 * the call, so nothing here keeps state.
 */
#include "sim/reaper/TransportFunctions.h"

#include <cstdio>
#include <cstdlib>

#include "platform/reaper/ReaperFunctions.h"
#include "sim/reaper/ApiTable.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/TransportModel.h"

namespace sim {

namespace {

TransportModel& transport() { return Reaper::running().transport(); }

bool isOpen(ReaProject* proj) { return Reaper::running().project(proj) != nullptr; }

void CSurf_OnPlay() { transport().play(); }

void CSurf_OnStop() { transport().stop(); }

void CSurf_OnRecord() { transport().record(); }

void CSurf_GoEnd() { transport().goToEnd(); }

// A null handle stands for the current project.
void CSurf_OnTempoChange(double bpm) { transport().changeTempo(nullptr, bpm); }

// A project that is not open has repeat off and keeps it so.
int GetSetRepeatEx(ReaProject* proj, int val) {
  // The open check comes first because getSetRepeat throws for a project that is not open. A
  // negative val only reads the setting.
  TransportModel& model = transport();
  return isOpen(proj) ? model.getSetRepeat(proj, val) : 0;
}

}  // namespace

void installTransportFunctions(ApiTable& table) {
  GRIDLARK_SIM_DEFINE(table, CSurf_GoEnd);
  GRIDLARK_SIM_DEFINE(table, CSurf_OnPlay);
  GRIDLARK_SIM_DEFINE(table, CSurf_OnRecord);
  GRIDLARK_SIM_DEFINE(table, CSurf_OnStop);
  GRIDLARK_SIM_DEFINE(table, CSurf_OnTempoChange);
  GRIDLARK_SIM_DEFINE(table, GetSetRepeatEx);
}

}  // namespace sim
