// REAPER's action functions as the simulator answers them: Main_OnCommandEx,
// InsertMedia and PreventUIRefresh, through the active Reaper's ActionModel.
#pragma once

namespace sim {

class ApiTable;

void installActionFunctions(ApiTable& table);

}  // namespace sim
