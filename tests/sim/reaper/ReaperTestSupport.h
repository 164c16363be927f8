#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/reaper/ReaperFunctions.h"
#include "sim/reaper/Reaper.h"
#include "tests/sim/fixture/FixtureProtocol.h"

namespace reapertest {

namespace fs = std::filesystem;

// A simulated REAPER whose plug-in folder holds only the fixture plug-in,
// twice under different file names (two distinct plug-ins as far as REAPER
// can tell), so that scans never meet anything else of the build.
class ReaperTest : public ::testing::Test {
 protected:
  ReaperTest() : pluginFolder_(makePluginFolder()), reaper_(std::make_unique<sim::Reaper>(pluginFolder_)) {
    reaper().host().setCallObserver([this](sim::Plugin*, const sim::HostCall& call) {
      if (call.kind == sim::HostCallKind::VendorSpecific && call.index == fixture::kClosing) ++closedInstances_;
    });
  }

  ~ReaperTest() override {
    reaper_.reset();
    std::error_code ignored;
    fs::remove_all(pluginFolder_, ignored);
  }

  sim::Reaper& reaper() { return *reaper_; }

  // A REAPER function as a plug-in binds it, through the same lookup.
  template <typename Function>
  Function api(const char* name) {
    void* address = reaper().lookup(name);
    EXPECT_NE(address, nullptr) << name;
    return reinterpret_cast<Function>(address);
  }

  int closedInstances() const { return closedInstances_; }
  const std::string& pluginFolder() const { return pluginFolder_; }

 private:
  static std::string makePluginFolder() {
    std::string folder = (fs::temp_directory_path() / "gridlark-reaper-plugins-XXXXXX").string();
    if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a plug-in folder");
    const fs::path fixture = fs::path(GRIDLARK_PLUGIN_DIR) / "SimFixturePlug.so";
    fs::copy_file(fixture, fs::path(folder) / "SimFixturePlug.so");
    fs::copy_file(fixture, fs::path(folder) / "OtherFixture.so");
    return folder;
  }

  std::string pluginFolder_;
  std::unique_ptr<sim::Reaper> reaper_;
  int closedInstances_ = 0;
};

// Shorthand for the REAPER API function types: API(CountTracks) gives the
// looked-up pointer typed as REAPER's CountTracks.
#define API(name) api<ReaperFn_##name>(#name)

}  // namespace reapertest
