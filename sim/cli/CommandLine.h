#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sim {

// The command line of gridlark-sim, without the program name: a command
// (info, run, screenshot, worker, core-demo, help) with its options and
// arguments; `gridlark-sim help` lists them, `gridlark-sim help COMMAND`
// describes one. With no PLUGIN, `defaultPlugin` is loaded. Answers the
// process exit code: 2 for a usage error, which `err` explains.
int runCommandLine(const std::vector<std::string>& args, const std::string& defaultPlugin, std::ostream& out,
                   std::ostream& err);

}  // namespace sim
