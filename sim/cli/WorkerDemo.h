#pragma once

#include <ostream>
#include <string>

namespace sim {

// The worker stage of the demo: a simulated REAPER with one project and an
// armed track whose input-FX chain holds the worker deliverable (loaded from
// `pluginFolder`). Prints the track chunk and REAPER's registrations, then
// reaches the worker's published interface as the main plug-in does, feeds
// the track a few blocks of audio and MIDI and prints what the installed
// callbacks receive and what leaves the track; finally removes the worker.
// Answers the process exit code.
int runWorkerDemo(const std::string& pluginFolder, std::ostream& out, std::ostream& err);

}  // namespace sim
