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

  // The name REAPER shows and writes into chunks: "VST: Gridlark Worker (Vessaloft)".
  std::string displayName() const;
  // The same without the "VST: " prefix, as REAPER accepts it in TrackFX_AddByName.
  std::string shortDisplayName() const;
  // The file name without its extension.
  std::string fileStem() const;
};

}  // namespace sim
