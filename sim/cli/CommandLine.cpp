#include "sim/cli/CommandLine.h"

#include <filesystem>
#include <functional>
#include <map>

#include "sim/cli/CoreDemo.h"
#include "sim/cli/PluginReport.h"
#include "sim/cli/WorkerDemo.h"
#include "sim/host/Editor.h"
#include "sim/host/Host.h"
#include "sim/host/Plugin.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/TransportModel.h"
#include "sim/scenario/ScenarioPlayer.h"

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
    "       gridlark-sim screenshot [PLUGIN [PNG]]\n"
    "       gridlark-sim run [--plugins DIR] FILE...\n"
    "       gridlark-sim worker [FOLDER]\n"
    "       gridlark-sim core-demo [PLUGIN_DIR]\n"
    "       gridlark-sim help\n"
    "\n"
    "info        loads PLUGIN (a VST 2.4 shared library; default: the kit's test plug-in)\n"
    "            in a simulated REAPER and prints what the host sees of it\n"
    "screenshot  puts PLUGIN on a track of a simulated REAPER, opens its editor, lets it draw\n"
    "            and writes what it shows to PNG\n"
    "            (default: gridlark-sim-editor.png)\n"
    "worker      puts GridlarkWorker (from FOLDER; default: the default plug-in's folder)\n"
    "            into a track's input-FX chain and prints what a client of its published\n"
    "            interface receives for a few blocks of audio and MIDI\n"
    "core-demo   loads Gridlark (from PLUGIN_DIR; default: the default plug-in's folder) into a\n"
    "            simulated REAPER and prints its actions, parameters, grid and settings file,\n"
    "            then adds a second instance\n";

// A bare file name is looked for in the working folder, then beside the
// default plug-in (where the deliverables are built).
void addPluginDirectories(Host& host, const CommandContext& context) {
  host.addPluginDirectory(".");
  host.addPluginDirectory(std::filesystem::path(context.defaultPlugin).parent_path().string());
}

int infoCommand(CommandContext& context) {
  if (context.args.size() > 1) {
    context.err << kUsage;
    return 2;
  }
  const std::string plugin = context.args.empty() ? context.defaultPlugin : context.args.front();
  Host host;
  addPluginDirectories(host, context);
  auto instance = Plugin::load(host, plugin);
  printPluginReport(*instance, context.out);
  return 0;
}

// The plug-in as REAPER shows it: on a track of a simulated REAPER, so that
// a plug-in that needs REAPER's API builds its real window.
int screenshotCommand(CommandContext& context) {
  if (context.args.size() > 2) {
    context.err << kUsage;
    return 2;
  }
  const std::filesystem::path plugin = context.args.empty() ? context.defaultPlugin : context.args[0];
  const std::string png = context.args.size() > 1 ? context.args[1] : "gridlark-sim-editor.png";
  // A bare name is looked for beside the default plug-in.
  const std::filesystem::path folder = plugin.has_parent_path()
                                           ? plugin.parent_path()
                                           : std::filesystem::path(context.defaultPlugin).parent_path();
  Reaper reaper(folder.string());
  MediaTrack* track = reaper.addTrack(reaper.currentProject(), "Track 1");
  const int fx = reaper.addFx(track, plugin.stem().string());
  reaper.transport().runMainThread();
  Editor editor(*reaper.fxPlugin(track, fx));
  // The first redraw tick paints every control.
  editor.ticks(2);
  if (!editor.screenshot(png)) {
    context.err << "gridlark-sim: cannot write " << png << "\n";
    return 1;
  }
  context.out << "Editor:     " << editor.width() << " x " << editor.height() << "\n"
              << "Screenshot: " << png << "\n";
  editor.close();
  return 0;
}

int runCommand(CommandContext& context) {
  // The deliverables are built beside the default plug-in.
  std::string pluginFolder = std::filesystem::path(context.defaultPlugin).parent_path().string();
  std::vector<std::string> files;
  for (size_t i = 0; i < context.args.size(); ++i) {
    if (context.args[i] == "--plugins" && i + 1 < context.args.size()) {
      pluginFolder = context.args[++i];
    } else {
      files.push_back(context.args[i]);
    }
  }
  if (files.empty()) {
    context.err << kUsage;
    return 2;
  }
  ScenarioPlayer player(context.out, pluginFolder);
  return player.run(files);
}

int workerCommand(CommandContext& context) {
  if (context.args.size() > 1) {
    context.err << kUsage;
    return 2;
  }
  const std::string folder = context.args.empty()
                                 ? std::filesystem::path(context.defaultPlugin).parent_path().string()
                                 : context.args.front();
  return runWorkerDemo(folder, context.out, context.err);
}

int coreDemoCommand(CommandContext& context) {
  if (context.args.size() > 1) {
    context.err << kUsage;
    return 2;
  }
  const std::string folder = context.args.empty()
                                 ? std::filesystem::path(context.defaultPlugin).parent_path().string()
                                 : context.args.front();
  return runCoreDemo(folder, context.out, context.err);
}

int helpCommand(CommandContext& context) {
  context.out << kUsage;
  return 0;
}

const std::map<std::string, Command>& commands() {
  static const std::map<std::string, Command> table = {
      {"info", infoCommand},
      {"worker", workerCommand},
      {"core-demo", coreDemoCommand},
      {"run", runCommand},
      {"screenshot", screenshotCommand},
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
