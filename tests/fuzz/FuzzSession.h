// The simulated REAPER that the fuzz targets share. Starting REAPER for every
// input would drown the plug-in's own work, so one session lives for the
// whole process and each input gets fresh plug-in instances in it.
#pragma once

#include "sim/reaper/Reaper.h"

namespace gridlark::fuzz {

sim::Reaper& session();
// What one input left behind that the next must not see or pile up: the
// console, the recorded message boxes, posted main-thread work. Aborts when
// the plug-in misused REAPER's API on the way.
void settleSession();

}  // namespace gridlark::fuzz
