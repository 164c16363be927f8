/*
 * Turns a word list into one command of the simulator and an exit status. A table of commands
 * holds each name, its help texts, argument limits, option declarations and the function that
 * acts; lookup, parsing, help and error messages read from that table. Control goes from choosing
 * the command, through parsing into a context, to a help check, an argument count check and then
 * the command's function, whose return value becomes the exit status. Misuse travels as an
 * exception that remembers the command concerned and ends in status 2, while other standard
 * exceptions end in status 1.
 */
#include "sim/cli/CommandLine.h"

#include <boost/program_options.hpp>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "sim/cli/CoreDemo.h"
#include "sim/cli/Interruption.h"
#include "sim/cli/PluginReport.h"
#include "sim/cli/WorkerDemo.h"
#include "sim/host/Editor.h"
#include "sim/host/Host.h"
#include "sim/host/Plugin.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/TransportModel.h"
#include "sim/scenario/OutputFolder.h"
#include "sim/scenario/ScenarioPlayer.h"

namespace sim {

namespace {

namespace po = boost::program_options;
namespace fs = std::filesystem;

// Holds references to the caller's streams, so a context must not outlive the call that supplied
// them.
struct CommandContext {
  std::vector<std::string> arguments;  // the positional ones
  po::variables_map options;
  std::string defaultPlugin;
  std::ostream& out;
  std::ostream& err;

  // Empty when the default plug-in is given as a bare file name.
  std::string defaultFolder() const { return fs::path(defaultPlugin).parent_path().string(); }
  // The fallback is evaluated by the caller even when the argument is present.
  std::string argument(size_t index, const std::string& otherwise) const {
    return index < arguments.size() ? arguments[index] : otherwise;
  }
  // A relative --out is taken from the working folder and made absolute at once, so the result no
  // longer depends on it.
  fs::path outputFolder() const {
    return options.count("out") ? fs::absolute(options["out"].as<std::string>()) : defaultOutputFolder();
  }
};

// The table fills these fields by position, so reordering them means reordering each row.
struct Command {
  const char* name;
  const char* synopsis;  // after "gridlark-sim NAME"
  const char* summary;   // one line in the list of commands
  const char* details;   // what `help NAME` adds
  size_t minArguments;
  size_t maxArguments;
  // May be empty, for a command with no options of its own; visibleOptions tests it before
  // calling.
  std::function<void(po::options_description&)> declareOptions;
  // The returned number is passed on unchanged as the exit status.
  std::function<int(CommandContext&)> act;
};

// The largest size_t, so the "too many arguments" test can never be true for it.
constexpr size_t kAny = static_cast<size_t>(-1);

// A command line that names no command, an unknown option or the wrong
// number of arguments: exit status 2.
class UsageError : public std::runtime_error {
 public:
  UsageError(const Command* command, const std::string& message)
      : std::runtime_error(message), command(command) {}
  // Null when no command was recognised. Otherwise it points into the static table, so it stays
  // valid while the exception unwinds the stack.
  const Command* command;
};

void addOutOption(po::options_description& options) {
  options.add_options()("out", po::value<std::string>()->value_name("DIR"),
                        "folder for screenshots and kept files (default: $GRIDLARK_SIM_OUT, else "
                        "gridlark-sim-out in the temporary folder)");
}

// The plug-in as REAPER shows it: on a track of a simulated REAPER, so that
// a plug-in that needs REAPER's API sees it. A bare name is looked for in
// the working folder, then beside the default plug-in.
struct PluginOnTrack {
  // Members are initialised in declaration order, and path must stay ahead of reaper because
  // reaper is built from its folder. For /opt/fx/synth.so the simulated REAPER gets /opt/fx and
  // addFx gets only synth.so.
  PluginOnTrack(const CommandContext& context, const std::string& pathOrName)
      : path(resolve(context.defaultFolder(), pathOrName)), reaper(path.parent_path().string()) {
    track = reaper.addTrack(reaper.currentProject(), "Track 1");
    fx = reaper.addFx(track, path.filename().string());
    reaper.transport().runMainThread();
  }
  // Looked up by track and index on each call; the callers use the reference only while this
  // object is alive.
  Plugin& plugin() { return *reaper.fxPlugin(track, fx); }

  // Static, so that namesPlugin can test a word without building a simulated REAPER. Throws unless
  // the result is a regular file, which means a folder of that name is refused too.
  static fs::path resolve(const std::string& defaultFolder, const std::string& pathOrName) {
    Host lookup;
    lookup.addPluginDirectory(".");
    lookup.addPluginDirectory(defaultFolder);
    const fs::path found = fs::absolute(resolvePluginPath(lookup, pathOrName));
    if (!fs::is_regular_file(found)) throw std::runtime_error("cannot load plug-in " + found.string() + ": no such file");
    return found;
  }

  fs::path path;
  Reaper reaper;
  MediaTrack* track = nullptr;
  int fx = -1;
};

int infoCommand(CommandContext& context) {
  const std::string plugin = context.argument(0, context.defaultPlugin);
  if (context.options.count("bare")) {
    // Declared before the instance, so the plug-in is destroyed while its host still exists. The
    // folders are added in the same order as in PluginOnTrack::resolve.
    Host host;
    host.addPluginDirectory(".");
    host.addPluginDirectory(context.defaultFolder());
    auto instance = Plugin::load(host, plugin);
    context.out << "Host:       a bare VST 2.4 host (no REAPER API)\n";
    printPluginReport(*instance, context.out);
    return 0;
  }
  PluginOnTrack placed(context, plugin);
  context.out << "Host:       the simulated REAPER (an FX on Track 1)\n";
  printPluginReport(placed.plugin(), context.out);
  return 0;
}

int screenshotCommand(CommandContext& context) {
  PluginOnTrack placed(context, context.argument(0, context.defaultPlugin));
  // PLUGIN comes first, so a PNG path can be given only together with a plug-in.
  const std::string png =
      context.argument(1, (context.outputFolder() / "gridlark-sim-editor.png").string());
  // A bare name such as shot.png has no folder part, and create_directories is not called with an
  // empty path.
  if (fs::path(png).has_parent_path()) fs::create_directories(fs::path(png).parent_path());
  Editor editor(placed.plugin());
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

// Everything is set on the player before run, which gets at least one file because the table
// demands a minimum of one argument.
int runCommand(CommandContext& context) {
  // The deliverables are built beside the default plug-in.
  const std::string plugins =
      context.options.count("plugins") ? context.options["plugins"].as<std::string>() : context.defaultFolder();
  ScenarioPlayer player(context.out, context.err, plugins);
  player.setOutputFolder(context.outputFolder());
  player.keepSessionFiles(context.options.count("keep") != 0);
  // Built before its signal is handed to the player, and in scope until run has returned.
  Interruption interruption;
  player.watchInterruption(Interruption::signal());
  return player.run(context.arguments);
}

// The optional argument here is a folder, not a plug-in, and so is the one of coreDemoCommand.
int workerCommand(CommandContext& context) {
  return runWorkerDemo(context.argument(0, context.defaultFolder()), context.out, context.err);
}

int coreDemoCommand(CommandContext& context) {
  return runCoreDemo(context.argument(0, context.defaultFolder()), context.out, context.err);
}

// Declared ahead because the table names this function, while its body reads the table.
int helpCommand(CommandContext& context);

// Built on the first call and never changed afterwards, so pointers to its rows, as kept by
// UsageError and runCommandLine, remain valid. A new row shows up in the overview, the name list
// and the help without further edits.
const std::vector<Command>& commands() {
  static const std::vector<Command> table = {
      {"info", "[--bare] [PLUGIN]", "load a plug-in into the simulated REAPER and print what REAPER sees of it",
       "Puts PLUGIN (a VST 2.4 library; default: the kit's test plug-in) as an FX on a track of the\n"
       "simulated REAPER and prints its identity, flags, programs, parameters and state sizes.\n"
       "PLUGIN is a path, or a file name (\".so\" may be left out) looked up in the working folder,\n"
       "then beside the default plug-in. `gridlark-sim PLUGIN` is short for `gridlark-sim info PLUGIN`.",
       0, 1,
       [](po::options_description& options) {
         options.add_options()("bare", "load it in a bare VST host instead, without REAPER's API");
       },
       infoCommand},
      {"run", "[--plugins DIR] [--out DIR] [--keep] FILE...", "play scenario files (docs/scenarios.md)",
       "Plays each scenario file in a fresh simulated REAPER and prints a line per check, then\n"
       "\"N passed, M failed\". Stops at the first error. Exit status: 0 every check held, 1 a check\n"
       "failed, 2 an error (bad line, unreadable, empty or folder argument, unused scripted answer),\n"
       "128+N interrupted by signal N (Ctrl-C: 130), after printing the tally.",
       1, kAny,
       [](po::options_description& options) {
         // No default value is registered, so count("plugins") is zero when the option is left out
         // and runCommand picks the folder itself.
         options.add_options()("plugins", po::value<std::string>()->value_name("DIR"),
                               "folder of the plug-ins the scenarios load (default: the build's plugins folder)");
         addOutOption(options);
         options.add_options()("keep", "keep each scenario's saved states, recordings and item files in "
                                       "OUT/SCENARIO/");
       },
       runCommand},
      {"screenshot", "[--out DIR] [PLUGIN [PNG]]", "open a plug-in's editor in the simulated REAPER and save it as PNG",
       "Puts PLUGIN on a track, opens its editor, lets it draw and writes what it shows to PNG\n"
       "(default: gridlark-sim-editor.png in the output folder).",
       0, 2, addOutOption, screenshotCommand},
      {"worker", "[FOLDER]", "show what a client of GridlarkWorker receives",
       "Puts GridlarkWorker (from FOLDER; default: the default plug-in's folder) into a track's\n"
       "input-FX chain and prints what a client of its published interface receives for a few\n"
       "blocks of audio and MIDI.",
       0, 1, nullptr, workerCommand},
      {"core-demo", "[PLUGIN_DIR]", "show Gridlark's actions, parameters, grid and settings",
       "Loads Gridlark (from PLUGIN_DIR; default: the default plug-in's folder) into the simulated\n"
       "REAPER and prints its actions, parameters, grid and settings file, then adds a second instance.",
       0, 1, nullptr, coreDemoCommand},
      {"help", "[COMMAND]", "describe the commands, or one command and its options", "", 0, 1, nullptr,
       helpCommand},
  };
  return table;
}

// Matches the whole name, case included; null means there is no such command.
const Command* findCommand(const std::string& name) {
  for (const Command& command : commands()) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

std::string commandNames() {
  std::string names;
  for (const Command& command : commands()) names += (names.empty() ? "" : ", ") + std::string(command.name);
  return names;
}

// Built afresh on each call, for help output and as the base for parsing. Each command gets --help
// here, which runCommandLine relies on.
po::options_description visibleOptions(const Command& command) {
  po::options_description options("Options");
  if (command.declareOptions) command.declareOptions(options);
  options.add_options()("help,h", "describe the command and its options");
  return options;
}

void printCommandHelp(const Command& command, std::ostream& out) {
  out << "usage: gridlark-sim " << command.name << " " << command.synopsis << "\n\n" << command.summary << ".\n";
  // Tests the first character, so an empty text, as in the row for help, prints no blank
  // paragraph.
  if (*command.details) out << "\n" << command.details << "\n";
  out << "\n" << visibleOptions(command);
}

void printOverview(std::ostream& out) {
  out << "usage: gridlark-sim COMMAND [OPTIONS] [ARGUMENTS]\n"
         "       gridlark-sim PLUGIN   (the same as: gridlark-sim info PLUGIN)\n\n"
         "The simulated REAPER: loads VST 2.4 plug-ins and plays scenario files.\n\n"
         "Commands:\n";
  for (const Command& command : commands()) {
    const std::string name = command.name;
    // Pads names to a column of 12: "run" gets 9 spaces, "screenshot" 2. A name must stay shorter
    // than 12 characters, since the subtraction is unsigned and would wrap for a longer one.
    out << "  " << name << std::string(12 - name.size(), ' ') << command.summary << "\n";
  }
  out << "\n'gridlark-sim help COMMAND' or 'gridlark-sim COMMAND --help' describes a command.\n"
         "The scenario language: docs/scenarios.md; a worked example: demo/demo.scn.\n"
         "Exit status: 0 success, 1 failure, 2 usage error or scenario error.\n";
}

// Also reached through a leading --help or -h, so `--help run` prints the same as `help run`.
int helpCommand(CommandContext& context) {
  if (context.arguments.empty()) {
    printOverview(context.out);
    return 0;
  }
  const Command* command = findCommand(context.arguments.front());
  // Carries the row of help, so the usage line printed below the message is that of help itself.
  if (!command) throw UsageError(findCommand("help"), "no command \"" + context.arguments.front() + "\"; the commands: " + commandNames());
  printCommandHelp(*command, context.out);
  return 0;
}

CommandContext parse(const Command& command, const std::vector<std::string>& args, const std::string& defaultPlugin,
                     std::ostream& out, std::ostream& err) {
  po::options_description all = visibleOptions(command);
  // Collects the positional words under a hidden option. It is added here and not in
  // visibleOptions, so help never lists it.
  all.add_options()("argument", po::value<std::vector<std::string>>()->composing());
  po::positional_options_description positional;
  // -1 lets it take an unlimited number of words; checkArgumentCount applies the limits later.
  positional.add("argument", -1);
  CommandContext context{{}, {}, defaultPlugin, out, err};
  try {
    // No guessing: `--plugin` is a typo, not `--plugins`.
    const int style = po::command_line_style::default_style & ~po::command_line_style::allow_guessing;
    po::store(po::command_line_parser(args).options(all).positional(positional).style(style).run(),
              context.options);
    po::notify(context.options);
  } catch (const po::error& error) {
    // Rethrown as a usage error to give status 2 and the command's usage line; as a plain
    // exception it would end in status 1.
    throw UsageError(&command, error.what());
  }
  // Without the count test, as() would throw when no positional word was given.
  if (context.options.count("argument")) context.arguments = context.options["argument"].as<std::vector<std::string>>();
  return context;
}

void checkArgumentCount(const Command& command, size_t count) {
  if (count < command.minArguments) throw UsageError(&command, "missing arguments");
  if (count > command.maxArguments) throw UsageError(&command, "too many arguments");
}

// A word that is no command names a plug-in when it is a path or such a
// file is there.
bool namesPlugin(const std::string& word, const std::string& defaultPlugin) {
  // A word with a folder part is accepted without looking at the disk. A missing ./x.so therefore
  // fails later, in info, with status 1, whereas a missing bare x is a usage error with status 2.
  if (fs::path(word).has_parent_path()) return true;
  try {
    PluginOnTrack::resolve(fs::path(defaultPlugin).parent_path().string(), word);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Prints the message, then the usage of the command concerned, or the list of names if there is
// none, and supplies the exit status.
int usageError(const UsageError& error, std::ostream& err) {
  err << "gridlark-sim: " << error.what() << "\n";
  if (error.command) {
    err << "usage: gridlark-sim " << error.command->name << " " << error.command->synopsis << "\n"
        << "('gridlark-sim help " << error.command->name << "' describes its options)\n";
  } else {
    err << "The commands: " << commandNames() << " ('gridlark-sim help' describes them)\n";
  }
  return 2;
}

}  // namespace

int runCommandLine(const std::vector<std::string>& args, const std::string& defaultPlugin, std::ostream& out,
                   std::ostream& err) {
  // A bare `gridlark-sim` asks what the tool does: the overview answers it,
  // as a usage error, so that a script that forgot its arguments stops.
  if (args.empty()) {
    printOverview(err);
    return 2;
  }
  try {
    // info stands unless a command is named. In that case the first word stays in rest as its
    // argument: `synth.so --bare` runs info with both words, while `run a.scn` leaves only a.scn.
    // Commands are looked up first, so a command name wins over a plug-in file called the same.
    const Command* command = findCommand("info");
    std::vector<std::string> rest = args;
    if (args.front() == "--help" || args.front() == "-h") {
      command = findCommand("help");
      rest.erase(rest.begin());
    } else if (const Command* named = findCommand(args.front())) {
      command = named;
      rest.erase(rest.begin());
    } else if (args.front().starts_with("-")) {
      // Tested before the plug-in lookup, so a word starting with a dash is never searched for as
      // a file.
      throw UsageError(nullptr, "unknown option \"" + args.front() + "\" before the command");
    } else if (!namesPlugin(args.front(), defaultPlugin)) {
      throw UsageError(nullptr, "\"" + args.front() + "\" is neither a command nor a plug-in file");
    }
    CommandContext context = parse(*command, rest, defaultPlugin, out, err);
    // Comes before the count check, so `run --help` works although run requires a file.
    if (context.options.count("help")) {
      printCommandHelp(*command, out);
      return 0;
    }
    checkArgumentCount(*command, context.arguments.size());
    return command->act(context);
  } catch (const UsageError& error) {
    return usageError(error, err);
  } catch (const std::exception& error) {
    err << "gridlark-sim: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace sim
