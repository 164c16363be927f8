// One FX of a track's chain: a real plug-in instance with REAPER's
// bookkeeping around it (FX GUID, bypass, automated parameters).
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/reaper/ReaperTypes.h"
#include "sim/host/Editor.h"
#include "sim/host/Plugin.h"
#include "sim/reaper/PluginInfo.h"

namespace sim {

class Fx {
 public:
  Fx(std::unique_ptr<Plugin> plugin, PluginInfo info, const GUID& guid);
  // An FX a chunk names that the simulator has no plug-in for (JS, VST3, AU,
  // CLAP, a VST that is not installed): offline, as REAPER opens it, and
  // written back as the chunk gave it (`keptBlock`, its lines from "BYPASS"
  // to "WAK").
  Fx(PluginInfo info, const GUID& guid, std::string keptBlock);
  ~Fx();
  Fx(const Fx&) = delete;
  Fx& operator=(const Fx&) = delete;

  // Only for an FX with a plug-in.
  Plugin& plugin() { return *plugin_; }
  bool hasPlugin() const { return plugin_ != nullptr; }
  const std::string& keptBlock() const { return keptBlock_; }
  const PluginInfo& info() const { return info_; }
  GUID& guid() { return guid_; }
  const GUID& guid() const { return guid_; }

  bool enabled = true;
  bool offline = false;
  // Parameters that have an automation envelope (rendered as PARMENV blocks).
  std::set<int> automatedParams;
  // The lines of an FX with a plug-in as a chunk gave them, from "BYPASS" to
  // "WAK", each block as one text (the layout of ChunkLines.h): lines the
  // model does not write stay as they came, where they stood. Empty for an FX
  // the simulator added.
  std::vector<std::string> chunkLayout;
  // The FX's floating window, as REAPER shows it (TrackFX_Show 3, or the
  // user) and hides it (TrackFX_Show 2): showing opens the plug-in's editor
  // in a new window, hiding closes the editor, then the window, at once. A
  // plug-in without an editor, or refusing to open it, shows nothing here
  // (false). Showing a shown window changes nothing.
  bool showFloatingWindow(bool pumpWhenOpen = false);
  void hideFloatingWindow();
  bool isFloatingWindowOpen() const { return floatingWindow_ != nullptr; }
  // Null while hidden.
  Editor* floatingWindow() { return floatingWindow_.get(); }

  // The plug-in's state as REAPER keeps it in a chunk: the bank chunk when
  // `fullState`, else the program chunk, for plug-ins with chunks; the
  // parameter values for the others. A 4-byte kind tag comes first, so that
  // loading does not depend on the settings of the moment.
  std::vector<uint8_t> saveState(bool fullState);
  bool loadState(const std::vector<uint8_t>& state);

  // Whether the plug-in replaces the chain's MIDI with its own output (it can
  // send events); REAPER passes MIDI through the others.
  bool sendsMidi();

 private:
  std::unique_ptr<Plugin> plugin_;
  PluginInfo info_;
  GUID guid_;
  std::string keptBlock_;
  int sendsMidi_ = -1;  // unknown until asked
  // Last, so that the editor closes while the plug-in is still there.
  std::unique_ptr<Editor> floatingWindow_;
};

using FxChain = std::vector<std::unique_ptr<Fx>>;

}  // namespace sim
