#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sim {

// The command line of gridlark-sim, without the program name:
//   gridlark-sim [PLUGIN]        same as "info [PLUGIN]"
//   gridlark-sim info [PLUGIN]   loads a plug-in and prints what a host sees
//   gridlark-sim run [--plugins DIR] FILE...   plays scenario files
//   gridlark-sim worker [FOLDER]  the worker deliverable in a track, fed audio and MIDI
//   gridlark-sim help
// PLUGIN is a path, or a file name (".so" may be left out) looked up in the
// working folder and then in the default plug-in's folder. With no PLUGIN,
// `defaultPlugin` is loaded. Answers the process exit code.
int runCommandLine(const std::vector<std::string>& args, const std::string& defaultPlugin, std::ostream& out,
                   std::ostream& err);

}  // namespace sim
