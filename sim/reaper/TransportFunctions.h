// REAPER's transport functions as the simulator answers them: CSurf_OnPlay,
// CSurf_OnStop, CSurf_OnRecord, CSurf_GoEnd, CSurf_OnTempoChange (current
// project) and GetSetRepeatEx, all through the active Reaper's TransportModel.
#pragma once

namespace sim {

class ApiTable;

void installTransportFunctions(ApiTable& table);

}  // namespace sim
