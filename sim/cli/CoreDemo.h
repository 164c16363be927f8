#pragma once

#include <ostream>
#include <string>

namespace sim {

// The main plug-in's stage of the demo: a simulated REAPER with one project
// and a track holding Gridlark (loaded from `pluginFolder`). Prints the
// actions it registered with their command ids and keys, REAPER's other
// registrations, the parameters (count, a sample of names and displayed
// values), the grid as the parameters show it and the settings file; then
// adds a second instance to show that the actions are registered once, and
// removes both. Answers the process exit code.
int runCoreDemo(const std::string& pluginFolder, std::ostream& out, std::ostream& err);

}  // namespace sim
