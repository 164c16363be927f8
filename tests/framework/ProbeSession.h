// A simulated REAPER whose plug-in folder holds the probe plug-in under a few
// file names: its own, the same in capitals, a longer one, and an unrelated
// one. Each file is a library of its own, with its own instance registry.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/win32/win32.h"
#include "platform/win32/Win32Simulation.h"
#include "sim/reaper/Reaper.h"
#include "tests/framework/probe/ProbeProtocol.h"

namespace probetest {

namespace fs = std::filesystem;

class ProbeSession : public ::testing::Test {
 protected:
  ProbeSession() : folder_(makePluginFolder()), reaper_(std::make_unique<sim::Reaper>(folder_)) {
    Win32ClearRecords();
  }
  ~ProbeSession() override {
    reaper_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    Win32ClearRecords();
  }

  sim::Reaper& reaper() { return *reaper_; }
  ReaProject* currentProject() { return reaper().currentProject(); }

  // Answers REAPER's FX index of the new FX (with the input-chain flag).
  int addProbe(MediaTrack* track, bool input = false, const std::string& library = probe::kPluginName) {
    return reaper().addFx(track, library, input);
  }
  // Some other plug-in: its library name is not the probe's.
  int addOtherPlugin(MediaTrack* track, bool input = false) { return reaper().addFx(track, "OtherPlug", input); }

  sim::Plugin& plugin(MediaTrack* track, int fx) {
    sim::Plugin* found = reaper().fxPlugin(track, fx);
    if (!found) throw std::logic_error("no FX there");
    return *found;
  }

  probe::Location locationOf(MediaTrack* track, int fx) {
    probe::Location location{};
    plugin(track, fx).dispatch(effVendorSpecific, probe::kGetFxLocation, 0, &location);
    return location;
  }

  int instanceIdOf(MediaTrack* track, int fx) {
    return static_cast<int>(std::lround(plugin(track, fx).getParameter(probe::kInstanceIdParam) * 100000.0));
  }

  int environmentStatusOf(MediaTrack* track, int fx) {
    return static_cast<int>(plugin(track, fx).dispatch(effVendorSpecific, probe::kGetEnvironmentStatus));
  }

  // REAPER's GUID text of the FX, without braces.
  std::string fxGuidOf(MediaTrack* track, int fx) {
    const std::string text = sim::guidText(reaper().fx(track, fx)->guid());
    return text.substr(1, text.size() - 2);
  }

 private:
  static std::string makePluginFolder() {
    std::string folder = (fs::temp_directory_path() / "gridlark-probe-plugins-XXXXXX").string();
    if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a plug-in folder");
    const fs::path built(GRIDLARK_PLUGIN_DIR);
    for (const char* name : {"FwProbePlug.so", "FWPROBEPLUG.so", "FwProbePlugin.so", "OtherPlug.so"}) {
      fs::copy_file(built / "FwProbePlug.so", fs::path(folder) / name);
    }
    return folder;
  }

  std::string folder_;
  std::unique_ptr<sim::Reaper> reaper_;
};

}  // namespace probetest
