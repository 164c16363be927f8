// The plug-ins that the simulated REAPER can insert: the shared libraries of
// one folder (by default the build's plug-in folder). Like REAPER's plug-in
// scan, effect names and vendors are read by loading a library once; this
// happens only when a plug-in is asked for by effect name, library by
// library until one matches. A name given as a file name needs no scan, and
// every instance created tells its names to the catalog.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "sim/reaper/PluginInfo.h"

namespace sim {

class Host;

class PluginCatalog {
 public:
  PluginCatalog(Host& host, std::string folder) : host_(host), folder_(std::move(folder)) {}

  const std::string& folder() const { return folder_; }
  void setFolder(const std::string& folder);

  // A plug-in by file name, with or without extension, ignoring letter case.
  std::optional<PluginInfo> byFileName(const std::string& name);
  // A plug-in by the name REAPER shows ("Gridlark Worker (Vessaloft)",
  // optionally prefixed "VST:"), or by its bare effect name, ignoring letter case.
  std::optional<PluginInfo> byEffectName(const std::string& name);
  // Either of the two, file name first.
  std::optional<PluginInfo> find(const std::string& name);

  // Records what an instance told about itself, sparing a later scan.
  void remember(const PluginInfo& info);

 private:
  std::optional<PluginInfo> readIdentity(const std::filesystem::path& path);

  Host& host_;
  std::string folder_;
  std::map<std::string, PluginInfo> known_;  // by path
  std::set<std::string> tried_;              // paths loaded once to read their names
};

// Comparison of two names without regard to letter case.
bool sameNameIgnoringCase(const std::string& a, const std::string& b);

}  // namespace sim
