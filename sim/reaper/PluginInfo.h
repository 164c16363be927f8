#pragma once

#include <string>

namespace sim {

// What REAPER knows of a plug-in file from its scan: where it is and what it
// calls itself.
struct PluginInfo {
  std::string path;        // full path of the shared library
  std::string fileName;    // file name with extension, e.g. "GridlarkWorker.so"
  std::string effectName;  // effGetEffectName, e.g. "Gridlark Worker"
  std::string vendor;      // effGetVendorString, e.g. "Vessaloft"
  // The kind REAPER names it by: "VST", or for an FX a chunk names that the
  // simulator has no plug-in for, its own ("VSTi", "VST3", "JS", "AU",
  // "CLAP", ...).
  std::string kind = "VST";

  // What REAPER knows of an FX a chunk names without a plug-in: its kind and
  // name from the name written ("VST3: Spectral Gate (Imaginary Audio)"),
  // else the block's tag and the name as written ("<JS loser/3BandEQ").
  static PluginInfo offline(const std::string& tag, const std::string& writtenName, const std::string& fileName);

  // The name REAPER shows and writes into chunks: "VST: Gridlark Worker (Vessaloft)".
  std::string displayName() const;
  // The same without the "VST: " prefix, as REAPER accepts it in TrackFX_AddByName.
  std::string shortDisplayName() const;
  // The file name without its extension.
  std::string fileStem() const;
};

}  // namespace sim
