// A main plug-in built in-process against the simulated REAPER: its state
// after construction and its local settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridlarkInstance.h"
#include "core/Cell.h"
#include "sim/reaper/Reaper.h"

namespace gridlark {
namespace {

// Each test builds its plug-in as a local variable, not as a member, so that it can prepare the
// settings file or folder first. The local is closed at the end of the test body, before TearDown
// reads the failures, so failures during closing count too.
class GridlarkInstanceTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(reaper.checks().failures(), std::vector<std::string>{}); }

  // The same path serves to seed settings before construction and to read back what the plug-in
  // stored.
  std::string settingsFile() { return reaper.folders().resource() + "/Gridlark/settings.ini"; }
  void writeSetting(const std::string& key, const std::string& value) {
    sim::writeIniValue(settingsFile(), "main", key, value);
  }
  std::string storedSetting(const std::string& key) { return sim::readIniValue(settingsFile(), "main", key); }

  sim::Reaper reaper{GRIDLARK_PLUGIN_DIR};
};

TEST_F(GridlarkInstanceTest, ANewInstanceShowsTheAboutPageAndHasPresetDash) {
  test::GridlarkInstance gridlark;
  ASSERT_NE(gridlark.plug(), nullptr);
  EXPECT_EQ(gridlark->getSelectedCell(), gridlark->getAboutCell());
  EXPECT_EQ(gridlark->getAboutCell()->getType(), 5);
  EXPECT_EQ(gridlark->getLocalSettingsCell()->getType(), 3);
  EXPECT_EQ(gridlark->getPreferencesCell()->getType(), 4);
  EXPECT_EQ(gridlark->NPresets(), 1);
  EXPECT_STREQ(gridlark->GetPresetName(0), "-");
  EXPECT_EQ(gridlark->getSettingsFilePath(), settingsFile());
  EXPECT_FALSE(gridlark->hasControlSurfaceRun());
  reaper.runMainThread();
  // Readiness is checked only after a main-thread run, not straight after construction.
  EXPECT_TRUE(gridlark->isReady());
}

TEST_F(GridlarkInstanceTest, LocalSettingsAreReadAtConstruction) {
  // The settings have to be in the file before the instance exists, since construction is what
  // reads them.
  writeSetting("glueBeforeFillIsEnabled", "0");
  writeSetting("minBpm", "200");
  writeSetting("maxBpm", "100");
  test::GridlarkInstance gridlark;
  EXPECT_FALSE(gridlark->isGlueBeforeFillEnabled());
  // This key was not written, so the default, enabled, remains.
  EXPECT_TRUE(gridlark->isKeyboardControlEnabled());
  // The bounds were stored the wrong way round, 200 and 100; the getters return the smaller as
  // minimum and the larger as maximum.
  EXPECT_EQ(gridlark->getMinBpm(), 100);
  EXPECT_EQ(gridlark->getMaxBpm(), 200);
}

TEST_F(GridlarkInstanceTest, ASettingChangedInOneInstanceReachesAllAndTheFile) {
  test::GridlarkInstance first;
  test::GridlarkInstance second;
  first->setKeyboardControlEnabled(false);
  EXPECT_FALSE(first->isKeyboardControlEnabled());
  // The second instance sees the change at once, without a main-thread run in between.
  EXPECT_FALSE(second->isKeyboardControlEnabled());
  EXPECT_EQ(storedSetting("keyboardControlIsEnabled"), "0");

  first->setMinBpm(200);
  first->setMaxBpm(100);
  // The file keeps the values as they were set, 200 and 100; only the getters put them in order.
  EXPECT_EQ(storedSetting("minBpm"), "200");
  EXPECT_EQ(storedSetting("maxBpm"), "100");
  EXPECT_EQ(second->getMinBpm(), 100);
  EXPECT_EQ(second->getMaxBpm(), 200);
}

TEST_F(GridlarkInstanceTest, ATempoBoundBelowOneIsIgnored) {
  test::GridlarkInstance gridlark;
  gridlark->setMinBpm(0);
  gridlark->setMaxBpm(-5);
  // Both 0 and -5 are refused, so the defaults of 80 and 160 stay.
  EXPECT_EQ(gridlark->getMinBpm(), 80);
  EXPECT_EQ(gridlark->getMaxBpm(), 160);
  EXPECT_EQ(storedSetting("minBpm"), "");
}

TEST_F(GridlarkInstanceTest, WithoutASettingsFileTheDefaultsStayAndNothingIsWritten) {
  // Changed before the instance is built, because construction works out the path and reports the
  // problem on the console.
  reaper.folders().setResource("");
  test::GridlarkInstance gridlark;
  EXPECT_EQ(gridlark->getSettingsFilePath(), "");
  EXPECT_EQ(reaper.console(), "Gridlark couldn't create Gridlark settings file. It won't work correctly.\n");
  gridlark->setKeyboardControlEnabled(false);
  EXPECT_EQ(gridlark->getMinBpm(), 80);
}

}  // namespace
}  // namespace gridlark
