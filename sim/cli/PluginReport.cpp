/*
 * Queries a loaded plug-in through its host-side interface and lays the answers out as an aligned
 * text report. The numeric fields (unique ID, flags, category) are printed raw and also passed
 * through the describing functions, which work on plain integers and need no plug-in. Values
 * unknown to them still come out as numbers, so nothing is lost from the report.
 */
#include "sim/cli/PluginReport.h"

#include <cstdio>
#include <iomanip>
#include <iterator>
#include <sstream>

#include "sim/host/Plugin.h"

namespace sim {

namespace {

const char* flagName(int bit) {
  // The flag constants are masks, so the bit number is turned back into one. Null tells the caller
  // to print the number instead.
  switch (1 << bit) {
    case effFlagsHasEditor: return "has editor";
    case effFlagsCanReplacing: return "can replace";
    case effFlagsProgramChunks: return "program chunks";
    case effFlagsIsSynth: return "is synth";
    case effFlagsNoSoundInStop: return "no sound in stop";
    case effFlagsCanDoubleReplacing: return "can replace in double";
    default: return nullptr;
  }
}

void printPrograms(Plugin& plugin, std::ostream& out) {
  out << "Programs:   " << plugin.numPrograms() << " (current " << plugin.currentProgram() << ")\n";
  for (int i = 0; i < plugin.numPrograms(); ++i)
    out << "  " << std::setw(4) << i << "  " << plugin.programName(i) << "\n";
}

void printParameters(Plugin& plugin, std::ostream& out) {
  out << "Parameters: " << plugin.numParams() << "\n";
  for (int i = 0; i < plugin.numParams(); ++i) {
    std::string value = plugin.paramDisplay(i);
    const std::string label = plugin.paramLabel(i);
    if (!label.empty()) value += " " + label;
    // setw applies to the next item only, but left and fixed persist; right and defaultfloat undo
    // them, so that the next row's index is right-aligned again.
    out << "  " << std::setw(4) << i << "  " << std::left << std::setw(24) << plugin.paramName(i) << " "
        << std::setw(16) << value << std::right << " (normalised " << std::fixed << std::setprecision(3)
        << plugin.getParameter(i) << std::defaultfloat << ")\n";
  }
}

}  // namespace

std::string fourCharacterCode(int32_t id) {
  std::string code;
  // Takes the bytes from the top down: 0x41426300 gives "ABc.", its zero byte becoming a dot. The
  // unsigned cast keeps the sign of a negative ID out of the shift.
  for (int shift = 24; shift >= 0; shift -= 8) {
    const auto c = static_cast<unsigned char>((static_cast<uint32_t>(id) >> shift) & 0xFF);
    code += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '.';
  }
  return code;
}

std::string describeEffectFlags(int32_t flags) {
  std::string text;
  for (int bit = 0; bit < 32; ++bit) {
    // Tested as unsigned, so that bit 31 can be checked like the others. Flags 0x3 give "has
    // editor, bit 1".
    if (!(static_cast<uint32_t>(flags) & (1u << bit))) continue;
    if (!text.empty()) text += ", ";
    const char* name = flagName(bit);
    text += name ? name : "bit " + std::to_string(bit);
  }
  return text.empty() ? "none" : text;
}

std::string describeCategory(int category) {
  // Indexed by the category number, so the order of the names is significant. The table covers 0
  // to 11; 12 or a negative number falls back to text such as "category 12".
  static const char* const names[] = {"unknown",     "effect",     "synth",          "analysis",
                                      "mastering",   "spacializer", "room effect",   "surround effect",
                                      "restoration", "offline process", "shell",     "generator"};
  if (category < 0 || category >= static_cast<int>(std::size(names))) return "category " + std::to_string(category);
  return names[category];
}

void printPluginReport(Plugin& plugin, std::ostream& out) {
  // Room for "0x", eight hex digits and the terminator, 11 characters at most.
  char flagsHex[16];
  std::snprintf(flagsHex, sizeof flagsHex, "0x%X", static_cast<unsigned>(plugin.flags()));
  const int category = plugin.category();

  out << "Plug-in:    " << plugin.path() << "\n"
      << "Effect:     " << plugin.effectName() << "\n"
      << "Vendor:     " << plugin.vendorString() << "\n"
      << "Product:    " << plugin.productString() << "\n"
      << "Version:    " << plugin.version() << " (vendor version " << plugin.vendorVersion() << ")\n"
      << "Unique ID:  '" << fourCharacterCode(plugin.uniqueId()) << "' (" << plugin.uniqueId() << ")\n"
      << "Flags:      " << flagsHex << " (" << describeEffectFlags(plugin.flags()) << ")\n"
      << "Category:   " << category << " (" << describeCategory(category) << ")\n"
      << "Channels:   " << plugin.numInputs() << " in, " << plugin.numOutputs() << " out\n";
  printPrograms(plugin, out);
  printParameters(plugin, out);
  // Both chunks are fetched in full merely to measure them, so a report makes the plug-in
  // serialise its state twice.
  out << "Chunks:     program " << plugin.getChunk(true).size() << " bytes, bank " << plugin.getChunk(false).size()
      << " bytes\n";
}

}  // namespace sim
