#include "sim/reaper/ActionFunctions.h"

#include <cstdio>
#include <cstdlib>

#include "platform/reaper/ReaperFunctions.h"
#include "sim/reaper/ActionModel.h"
#include "sim/reaper/ApiTable.h"
#include "sim/reaper/Reaper.h"

namespace sim {

namespace {

ActionModel& actions() { return Reaper::running().actions(); }

void Main_OnCommandEx(int command, int flag, ReaProject* proj) { actions().run(command, flag, proj); }

int InsertMedia(const char* file, int mode) { return file ? actions().insertMedia(file, mode) : 0; }

void PreventUIRefresh(int prevent_count) { actions().preventUiRefresh(prevent_count); }

}  // namespace

void installActionFunctions(ApiTable& table) {
  GRIDLARK_SIM_DEFINE(table, InsertMedia);
  GRIDLARK_SIM_DEFINE(table, Main_OnCommandEx);
  GRIDLARK_SIM_DEFINE(table, PreventUIRefresh);
}

}  // namespace sim
