#include "sim/reaper/DockerFunctions.h"

#include <cstdio>
#include <cstdlib>

#include "platform/reaper/ReaperFunctions.h"
#include "sim/reaper/ApiTable.h"
#include "sim/reaper/Reaper.h"

namespace sim {

namespace {

Docker& docker() { return Reaper::running().docker(); }

// allowShow only matters to REAPER's own docker layout.
void DockWindowAddEx(HWND hwnd, const char* name, const char* identstr, bool) {
  docker().add(hwnd, name ? name : "", identstr ? identstr : "");
}

void DockWindowActivate(HWND hwnd) { docker().activate(hwnd); }

void DockWindowRemove(HWND hwnd) {
  if (docker().indexOf(hwnd) >= 0 && !IsWindow(hwnd)) {
    Reaper::running().checks().fail("DockWindowRemove of a window already destroyed");
  }
  docker().remove(hwnd);
}

// The docker's place of the window, or -1 when it is not docked. The one
// docker is never a floating one.
int DockIsChildOfDock(HWND hwnd, bool* isFloatingDockerOut) {
  if (isFloatingDockerOut) *isFloatingDockerOut = false;
  return docker().indexOf(hwnd) >= 0 ? 0 : -1;
}

}  // namespace

void installDockerFunctions(ApiTable& table) {
  GRIDLARK_SIM_DEFINE(table, DockIsChildOfDock);
  GRIDLARK_SIM_DEFINE(table, DockWindowActivate);
  GRIDLARK_SIM_DEFINE(table, DockWindowAddEx);
  GRIDLARK_SIM_DEFINE(table, DockWindowRemove);
}

}  // namespace sim
