// The Gridlark deliverable loaded by the simulated REAPER, from construction
// to teardown.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/reaper/ReaperInterfaces.h"
#include "platform/win32/win32.h"
#include "sim/reaper/Reaper.h"

namespace {

using Failures = std::vector<std::string>;

// Only the track is made up front. Each test adds the FX itself, so it can first change config
// variables, the host's name or the resource folder, which the plug-in looks at while it is being
// added.
class GridlarkLifecycleTest : public ::testing::Test {
 protected:
  // The recorded Win32 calls are kept outside the fixture, so boxes left by an earlier test would
  // upset the count of exactly one below.
  void SetUp() override { Win32ClearRecords(); }
  void TearDown() override { EXPECT_EQ(reaper.checks().failures(), Failures{}); }

  size_t registered(const char* name) { return reaper.registrations().find(name).size(); }

  // Searches the registered keys by their description and returns the registered struct itself,
  // not a copy, or null when no description matches.
  const gaccel_register_t* actionKey(const std::string& description) {
    for (void* info : reaper.registrations().find("gaccel")) {
      const auto* key = static_cast<const gaccel_register_t*>(info);
      if (description == key->desc) return key;
    }
    return nullptr;
  }

  sim::Reaper reaper{GRIDLARK_PLUGIN_DIR};
  MediaTrack* track = reaper.addTrack(reaper.currentProject(), "Clips");
};

// The parameter is the FX index of the instance that is removed first.
class InstanceTeardownOrder : public GridlarkLifecycleTest, public ::testing::WithParamInterface<int> {};

TEST_P(InstanceTeardownOrder, ActionsLiveFromTheFirstInstanceToTheLast) {
  reaper.addFx(track, "Gridlark");
  reaper.addFx(track, "Gridlark");
  // Surfaces and accelerators are registered once per instance, hence two of each. The action keys
  // and command hooks are shared, so a second instance does not add to them.
  EXPECT_EQ(registered("csurf_inst"), 2u);
  EXPECT_EQ(registered("accelerator"), 2u);
  EXPECT_EQ(registered("gaccel"), 5u);
  // The five actions' hooks, and the one that watches REAPER's Stop actions.
  EXPECT_EQ(registered("hookcommand"), 6u);
  // The toggle hook goes in when REAPER first drives the plug-in.
  EXPECT_EQ(registered("toggleaction"), 0u);
  reaper.runMainThread();
  EXPECT_EQ(registered("toggleaction"), 1u);

  // Takes away one surface and one accelerator; the shared registrations must survive as long as
  // one instance is left, whichever one that is.
  reaper.removeFx(track, GetParam());
  EXPECT_EQ(registered("csurf_inst"), 1u);
  EXPECT_EQ(registered("accelerator"), 1u);
  EXPECT_EQ(registered("gaccel"), 5u);
  EXPECT_EQ(registered("hookcommand"), 6u);
  EXPECT_EQ(registered("toggleaction"), 1u);

  // The remaining instance is at index 0 in both cases, since removing the first moves the second
  // down.
  reaper.removeFx(track, 0);
  EXPECT_TRUE(reaper.registrations().all().empty());
}

INSTANTIATE_TEST_SUITE_P(FirstOrSecondGoesFirst, InstanceTeardownOrder, ::testing::Values(0, 1),
                         [](const auto& info) { return std::string(info.param == 0 ? "First" : "Second"); });

TEST_F(GridlarkLifecycleTest, TheFiveActionsGetCommandIdsAndKeys) {
  reaper.addFx(track, "Gridlark");
  const int showHide = reaper.registrations().commandId("ShowHideGridlark");
  ASSERT_NE(showHide, 0);
  const gaccel_register_t* key = actionKey("Gridlark: Show/hide Gridlark");
  ASSERT_NE(key, nullptr);
  // The key has to carry the command id that was handed out for the action, otherwise pressing it
  // would run something else.
  EXPECT_EQ(key->accel.cmd, showHide);
  EXPECT_EQ(key->accel.key, 'P');
  // FVIRTKEY marks the key as a virtual key code and not a character, so this is Shift+P.
  EXPECT_EQ(key->accel.fVirt, FVIRTKEY | FSHIFT);

  for (const char* name : {"gridlarkIncSelItemSectionStartPos", "gridlarkDecSelItemSectionStartPos",
                           "gridlarkIncSelItemSectionLength", "gridlarkDecSelItemSectionLength"}) {
    EXPECT_NE(reaper.registrations().commandId(name), 0) << name;
  }
  const gaccel_register_t* nudge = actionKey("Gridlark: Decrease section length of selected item");
  ASSERT_NE(nudge, nullptr);
  EXPECT_EQ(nudge->accel.cmd, reaper.registrations().commandId("gridlarkDecSelItemSectionLength"));
  // Key 0 means the action is listed without a default shortcut.
  EXPECT_EQ(nudge->accel.key, 0);
}

TEST_F(GridlarkLifecycleTest, ReaperSettingsAreForcedAndFullStateLosesOnlyItsBit) {
  reaper.configVars().setValue<int>("vstfullstate", 0x1FF);
  reaper.addFx(track, "Gridlark");
  // 0x1FF - 0x17F = 0x80, so just bit 7 is cleared and the other eight set bits are kept.
  EXPECT_EQ(reaper.configVars().value<int>("vstfullstate"), 0x17F);
  EXPECT_EQ(reaper.configVars().value<int>("stopprojlen"), 0);
  EXPECT_EQ(reaper.configVars().value<int>("promptendrec"), 0);
  EXPECT_EQ(reaper.configVars().value<int>("offlineinact"), 0);
}

TEST_F(GridlarkLifecycleTest, ConfigVariablesMissingOrOfAnotherSizeAreLeftAlone) {
  // Eight bytes where the plug-in expects an int. Writing to it anyway would damage the variable,
  // and the 7 would show that.
  reaper.configVars().setValue<int64_t>("stopprojlen", 7);
  reaper.configVars().remove("promptendrec");
  reaper.addFx(track, "Gridlark");
  EXPECT_EQ(reaper.configVars().value<int64_t>("stopprojlen"), 7);
  EXPECT_FALSE(reaper.configVars().has("promptendrec"));
  // One unusable variable does not stop the others from being set.
  EXPECT_EQ(reaper.configVars().value<int>("offlineinact"), 0);
}

TEST_F(GridlarkLifecycleTest, ANewInstanceHasOnePresetNamedDash) {
  sim::Plugin* plugin = reaper.fxPlugin(track, reaper.addFx(track, "Gridlark"));
  EXPECT_EQ(plugin->numPrograms(), 1);
  EXPECT_EQ(plugin->programName(0), "-");
  EXPECT_EQ(plugin->currentProgramName(), "-");
}

TEST_F(GridlarkLifecycleTest, InAnotherHostItStaysInertAndSaysWhy) {
  // Has to come before the FX is added, because the plug-in checks its host while it is being
  // built.
  reaper.host().setProductString("Another Host");
  sim::Plugin* plugin = reaper.fxPlugin(track, reaper.addFx(track, "Gridlark"));
  // The parameters still exist in the other host, so the count stays at 100.
  EXPECT_EQ(plugin->numParams(), 100);
  EXPECT_EQ(plugin->paramName(0), "");
  EXPECT_EQ(plugin->paramName(16), "");
  EXPECT_TRUE(reaper.registrations().all().empty());
  const std::vector<Win32MessageBoxRecord> boxes = Win32RecordedMessageBoxes();
  // Asserted, because the checks below index the first box.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Gridlark");
  EXPECT_EQ(boxes[0].text,
            "Gridlark is not supported in this host. It works in REAPER only. This message will disappear next "
            "time you're starting this host.");
  reaper.runMainThread();
  // Even when the main thread runs, the inert plug-in leaves no trace in the undo history.
  EXPECT_EQ(reaper.undo().points().size(), 0u);
}

TEST_F(GridlarkLifecycleTest, WithoutASettingsFolderTheConsoleSaysSo) {
  reaper.folders().setResource("");
  reaper.addFx(track, "Gridlark");
  // Searches for the message instead of comparing the whole console, so other output does not fail
  // the test.
  EXPECT_NE(reaper.console().find("Gridlark couldn't create Gridlark settings file. It won't work correctly.\n"),
            std::string::npos);
}

TEST_F(GridlarkLifecycleTest, TheSettingsFileIsMadeInReapersResourceFolder) {
  reaper.addFx(track, "Gridlark");
  EXPECT_EQ(reaper.console(), "");
  EXPECT_TRUE(sim::readIniValue(reaper.folders().resource() + "/Gridlark/settings.ini", "main", "minBpm").empty());
  // Mode "r" never creates a file, so a successful open proves that the plug-in made it.
  FILE* file = std::fopen((reaper.folders().resource() + "/Gridlark/settings.ini").c_str(), "r");
  EXPECT_NE(file, nullptr);
  // The check above does not end the test on failure, and fclose must not be given null.
  if (file) std::fclose(file);
}

}  // namespace
