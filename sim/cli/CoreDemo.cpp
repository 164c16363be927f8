/*
 * Runs a scripted session against a simulated REAPER and prints each stage as plain text. One
 * Reaper object carries the state throughout: the print helpers read its registrations, folders or
 * a loaded plug-in and write to the given stream. The main thread must run after each effect is
 * added and before the results are read. Failures that the simulator's own checks collected go to
 * the error stream and decide the exit code.
 */
#include "sim/cli/CoreDemo.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/reaper/ReaperInterfaces.h"
#include "sim/reaper/Reaper.h"

namespace sim {

namespace {

constexpr int kGlobalParams = 100;
constexpr int kCellBlockSize = 20;

// Joins the modifiers in a fixed order, so key 'G' with FSHIFT and FCONTROL reads "Ctrl+Shift+G".
// The cast suits letters and digits, whose virtual-key codes equal their characters.
std::string keyText(const ACCEL& accel) {
  if (accel.key == 0) return "no key";
  std::string text;
  if (accel.fVirt & FCONTROL) text += "Ctrl+";
  if (accel.fVirt & FALT) text += "Alt+";
  if (accel.fVirt & FSHIFT) text += "Shift+";
  return text + static_cast<char>(accel.key);
}

void printActions(Reaper& reaper, std::ostream& out) {
  out << "Actions:\n";
  for (void* info : reaper.registrations().find("gaccel")) {
    const auto* action = static_cast<const gaccel_register_t*>(info);
    out << "  " << action->accel.cmd << "  " << action->desc << "  (" << keyText(action->accel) << ")\n";
  }
}

// Counting in a sorted map prints the names alphabetically, whatever order they were registered
// in, so the stages compare line by line.
void printRegistrations(Reaper& reaper, std::ostream& out) {
  std::map<std::string, int> counts;
  for (const Registration& registration : reaper.registrations().all()) ++counts[registration.name];
  out << "Registrations:";
  for (const auto& [name, count] : counts) out << " " << name << " x" << count;
  out << "\n";
}

void printParameter(Plugin& plugin, int index, std::ostream& out) {
  out << "  " << index << "  \"" << plugin.paramName(index) << "\" = \"" << plugin.paramDisplay(index) << "\"\n";
}

void printParameters(Plugin& plugin, std::ostream& out) {
  const int count = plugin.numParams();
  // With 260 parameters this reports (260 - 100) / 20 = 8 cell blocks; with 100 or fewer, 0.
  out << "Parameters: " << count << " (" << kGlobalParams << " global, "
      << (count > kGlobalParams ? (count - kGlobalParams) / kCellBlockSize : 0) << " cell blocks of "
      << kCellBlockSize << ")\n";
  for (int index : {0, 1, 14, 16, 99}) printParameter(plugin, index, out);
  // Samples the first parameter of up to three blocks: 100, 120 and 140. The last parameter
  // follows, showing where the range ends.
  for (int index = kGlobalParams; index < count && index < kGlobalParams + 3 * kCellBlockSize;
       index += kCellBlockSize)
    printParameter(plugin, index, out);
  if (count > kGlobalParams) printParameter(plugin, count - 1, out);
}

// The grid as the host sees it: the first parameter of each cell block
// names its cell.
void printGrid(Plugin& plugin, std::ostream& out) {
  out << "Grid cells by parameter block:\n";
  std::ostringstream line;
  int shown = 0;
  for (int index = kGlobalParams; index < plugin.numParams(); index += kCellBlockSize) {
    // Eight cells to a row: cells 0 and 8 start a new line, the others follow a bar. The text thus
    // begins with a newline, which substr(1) drops below.
    line << (shown % 8 == 0 ? "\n  " : " | ") << plugin.paramName(index);
    ++shown;
  }
  out << (shown == 0 ? "  (no cells)" : line.str().substr(1)) << "\n";
}

void printSettingsFile(Reaper& reaper, std::ostream& out) {
  const std::string path = reaper.folders().resource() + "/Gridlark/settings.ini";
  std::ifstream file(path);
  out << "Settings file: " << (file ? "Gridlark/settings.ini in REAPER's resource folder" : "none") << "\n";
  std::string line;
  bool empty = true;
  while (std::getline(file, line)) {
    out << "  " << line << "\n";
    empty = false;
  }
  // The stream has failed by now even after a good read, so is_open tells an empty file from an
  // absent one.
  if (file.is_open() && empty) out << "  (empty: every setting at its default)\n";
}

}  // namespace

int runCoreDemo(const std::string& pluginFolder, std::ostream& out, std::ostream& err) {
  Reaper reaper(pluginFolder);
  MediaTrack* track = reaper.addTrack(reaper.currentProject(), "Clips");
  out << "== Gridlark on track \"Clips\"\n";
  Plugin* first = reaper.fxPlugin(track, reaper.addFx(track, "Gridlark"));
  reaper.runMainThread();
  out << "Effect: " << first->effectName() << " by " << first->vendorString() << ", preset 0 \""
      << first->programName(0) << "\"\n";
  printActions(reaper, out);
  printRegistrations(reaper, out);
  printParameters(*first, out);
  printGrid(*first, out);
  printSettingsFile(reaper, out);
  out << "REAPER settings: vstfullstate=" << reaper.configVars().value<int>("vstfullstate")
      << " stopprojlen=" << reaper.configVars().value<int>("stopprojlen")
      << " promptendrec=" << reaper.configVars().value<int>("promptendrec")
      << " offlineinact=" << reaper.configVars().value<int>("offlineinact") << "\n";

  out << "\n== A second Gridlark on the same track\n";
  reaper.addFx(track, "Gridlark");
  reaper.runMainThread();
  printRegistrations(reaper, out);

  out << "\n== Both removed\n";
  reaper.removeFx(track, 0);
  // Index 0 again: once the first instance is gone, the second has moved up into its place.
  reaper.removeFx(track, 0);
  printRegistrations(reaper, out);
  out << "Console: " << (reaper.console().empty() ? "(empty)" : reaper.console()) << "\n";

  // Collected last, so that checks failing during removal count too.
  const std::vector<std::string> failures = reaper.checks().failures();
  for (const std::string& failure : failures) err << "gridlark-sim: " << failure << "\n";
  return failures.empty() ? 0 : 1;
}

}  // namespace sim
