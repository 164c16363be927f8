// REAPER's FX automation and FX windows as the simulator answers them:
// GetFXEnvelope (the automated parameters of an FX, Fx::automatedParams),
// GetTrackAutomationMode (the track's I_AUTOMODE), GetGlobalAutomationOverride
// (Reaper::globalAutomationOverride), TrackFX_Show and TrackFX_GetOpen (the
// FX's floating window, Fx::showFloatingWindow).
//
// Automation modes: 0 trim/read, 1 read, 2 touch, 3 write, 4 latch, 5 latch
// preview; the global override is -1 when it is off.
#pragma once

namespace sim {

class ApiTable;

void installAutomationFunctions(ApiTable& table);

}  // namespace sim
