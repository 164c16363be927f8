#include "sim/cli/CommandLine.h"

#include <filesystem>
#include <functional>
#include <map>

#include "sim/cli/PluginReport.h"
#include "sim/host/Host.h"
#include "sim/host/Plugin.h"

namespace sim {

namespace {

struct CommandContext {
  std::vector<std::string> args;  // after the command name
  std::string defaultPlugin;
  std::ostream& out;
  std::ostream& err;
};

using Command = std::function<int(CommandContext&)>;

constexpr const char* kUsage =
    "usage: gridlark-sim [info] [PLUGIN]\n"
    "       gridlark-sim help\n"
    "\n"
    "info  loads PLUGIN (a VST 2.4 shared library; default: the kit's test plug-in)\n"
    "      in a simulated REAPER and prints what the host sees of it\n";

int infoCommand(CommandContext& context) {
  if (context.args.size() > 1) {
    context.err << kUsage;
    return 2;
  }
  const std::string plugin = context.args.empty() ? context.defaultPlugin : context.args.front();
  Host host;
  // A bare file name is looked for in the working folder, then beside the
  // default plug-in (where the deliverables are built).
  host.addPluginDirectory(".");
  host.addPluginDirectory(std::filesystem::path(context.defaultPlugin).parent_path().string());
  auto instance = Plugin::load(host, plugin);
  printPluginReport(*instance, context.out);
  return 0;
}

int helpCommand(CommandContext& context) {
  context.out << kUsage;
  return 0;
}

const std::map<std::string, Command>& commands() {
  static const std::map<std::string, Command> table = {
      {"info", infoCommand},
      {"help", helpCommand},
      {"--help", helpCommand},
      {"-h", helpCommand},
  };
  return table;
}

}  // namespace

int runCommandLine(const std::vector<std::string>& args, const std::string& defaultPlugin, std::ostream& out,
                   std::ostream& err) {
  Command command = infoCommand;
  std::vector<std::string> rest = args;
  if (!args.empty()) {
    auto it = commands().find(args.front());
    if (it != commands().end()) {
      command = it->second;
      rest.erase(rest.begin());
    }
  }
  CommandContext context{rest, defaultPlugin, out, err};
  try {
    return command(context);
  } catch (const std::exception& error) {
    err << "gridlark-sim: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace sim
