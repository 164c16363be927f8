/*
 * Exercises the parts of the simulated REAPER that plug-ins use for bookkeeping: registrations,
 * config variables, the console, and the folders with their ini files. Calls go in through the
 * looked-up API functions or SHGetFolderPathA, and the results are then compared with what the
 * simulator's own accessors report, so both views must share one state. The last test builds its
 * own session instead of using the fixture, because it has to watch that session end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/win32/win32.h"
#include "tests/sim/reaper/ReaperTestSupport.h"

namespace {

using reapertest::ReaperTest;
namespace fs = std::filesystem;

using RegistryAndSettingsTest = ReaperTest;

// The registry is handed these as opaque pointers: their addresses tell two registrations apart,
// and their values play no part.
int marker1, marker2;

TEST_F(RegistryAndSettingsTest, registrations_are_listed_in_order_and_removed_by_name_and_pointer) {
  auto registerFn = API(plugin_register);
  EXPECT_EQ(registerFn("csurf_inst", &marker1), 1);
  EXPECT_EQ(registerFn("accelerator", &marker1), 1);
  EXPECT_EQ(registerFn("csurf_inst", &marker2), 1);
  EXPECT_EQ(reaper().registrations().find("csurf_inst"), (std::vector<void*>{&marker1, &marker2}));

  // A leading "-" removes the entry that matches both name and pointer. "accelerator" with the
  // same pointer therefore stays, and a second removal finds nothing and gives 0.
  EXPECT_EQ(registerFn("-csurf_inst", &marker1), 1);
  EXPECT_EQ(registerFn("-csurf_inst", &marker1), 0);
  EXPECT_EQ(reaper().registrations().find("csurf_inst"), std::vector<void*>{&marker2});
  ASSERT_EQ(reaper().registrations().all().size(), 2u);
  // With the first csurf_inst gone, "accelerator" moves up to index 0, ahead of the csurf_inst
  // holding marker2.
  EXPECT_EQ(reaper().registrations().all()[0].name, "accelerator");
  EXPECT_EQ(registerFn(nullptr, &marker1), 0);
}

TEST_F(RegistryAndSettingsTest, command_ids_are_numbered_once_per_command_name) {
  auto registerFn = API(plugin_register);
  // Writable arrays, because the function takes a plain void* and a string literal does not
  // convert to that.
  char show[] = "ShowHideGridlark";
  char other[] = "gridlarkIncSelItemSectionLength";
  const int first = registerFn("command_id", show);
  EXPECT_GT(first, 0);
  EXPECT_EQ(registerFn("command_id", show), first);
  EXPECT_NE(registerFn("command_id", other), first);
  EXPECT_EQ(reaper().registrations().commandId("ShowHideGridlark"), first);
}

TEST_F(RegistryAndSettingsTest, an_api_registration_is_replaced_by_a_later_one_of_the_same_name) {
  auto registerFn = API(plugin_register);
  registerFn("API_gridlarkworker", &marker1);
  registerFn("API_gridlarkworker", &marker2);
  // Registered with the "API_" prefix, looked up without it. Other names may hold several
  // pointers, as csurf_inst does above, but an API name keeps just the latest.
  EXPECT_EQ(API(plugin_getapi)("gridlarkworker"), &marker2);
  EXPECT_EQ(reaper().registrations().find("API_gridlarkworker").size(), 1u);
}

TEST_F(RegistryAndSettingsTest, config_vars_answer_their_bytes_and_size_and_writes_go_through) {
  auto configVar = API(get_config_var);
  // Starts at a size no variable can have, so the check below proves that the call wrote it.
  int size = -1;
  int* stop = static_cast<int*>(configVar("stopprojlen", &size));
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(size, static_cast<int>(sizeof(int)));
  *stop = 0;
  // The pointer handed out is the variable's own storage: the zero written through it is what the
  // simulator reads back, with no call to store it.
  EXPECT_EQ(reaper().configVars().value<int>("stopprojlen"), 0);

  // An unset variable gives null and leaves the caller's size alone, hence the -1 that must
  // survive.
  size = -1;
  EXPECT_EQ(configVar("reccfg", &size), nullptr);
  EXPECT_EQ(size, -1);
  const unsigned char wave[7] = {'e', 'v', 'a', 'w', 24, 0, 0};
  // Stored by length and not as a string, so the zero bytes at the end count towards the 7.
  reaper().configVars().set("reccfg", wave, sizeof wave);
  auto* bytes = static_cast<unsigned char*>(configVar("reccfg", &size));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(size, 7);
  EXPECT_EQ(bytes[4], 24);
  EXPECT_EQ(configVar(nullptr, &size), nullptr);
}

TEST_F(RegistryAndSettingsTest, console_messages_are_appended_in_order) {
  API(ShowConsoleMsg)("first\n");
  // A null message adds nothing and does not disturb the text before or after it.
  API(ShowConsoleMsg)(nullptr);
  API(ShowConsoleMsg)("second");
  EXPECT_EQ(reaper().console(), "first\nsecond");
  reaper().clearConsole();
  EXPECT_EQ(reaper().console(), "");
}

TEST_F(RegistryAndSettingsTest, reaper_folders_are_temporary_and_hold_its_ini_files) {
  const std::string resource = API(GetResourcePath)();
  EXPECT_EQ(resource, reaper().folders().appData() + "/REAPER");
  EXPECT_TRUE(fs::is_directory(resource));
  EXPECT_TRUE(fs::is_directory(API(GetExePath)()));
  EXPECT_NE(resource.find(fs::temp_directory_path().string()), std::string::npos);
  char appData[MAX_PATH] = "";
  ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, appData), S_OK);
  EXPECT_EQ(appData, reaper().folders().appData());
  char common[MAX_PATH] = "";
  ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, common), S_OK);
  EXPECT_EQ(common, reaper().folders().commonAppData());

  const std::string ini = reaper().folders().reaperIni();
  // The same key goes into two sections and is then written again in the first: "3" must become
  // "1" while the other section keeps "x".
  sim::writeIniValue(ini, "REAPER", "vstbr64", "3");
  sim::writeIniValue(ini, "REAPER", "vstbr32", "0");
  sim::writeIniValue(ini, "other", "vstbr64", "x");
  sim::writeIniValue(ini, "REAPER", "vstbr64", "1");
  EXPECT_EQ(sim::readIniValue(ini, "REAPER", "vstbr64"), "1");
  EXPECT_EQ(sim::readIniValue(ini, "REAPER", "vstbr32"), "0");
  EXPECT_EQ(sim::readIniValue(ini, "other", "vstbr64"), "x");
  EXPECT_EQ(sim::readIniValue(reaper().folders().vstBridgeIni(64), "vst_dll_options", "Gridlark.dll"), "");
  EXPECT_EQ(fs::path(reaper().folders().vstBridgeIni(64)).parent_path(), fs::path(resource));
}

TEST(ReaperFoldersTest, the_temporary_folders_go_with_the_session) {
  std::string root;
  {
    // The inner scope ends the session before the checks below. The root path is copied out first,
    // since the object it came from is gone by then.
    sim::Reaper reaper;
    root = reaper.folders().root();
    EXPECT_TRUE(fs::exists(root));
  }
  EXPECT_FALSE(fs::exists(root));
  char appData[MAX_PATH] = "";
  // Without a running session the shell call has no folder to answer with, so it must fail and not
  // return a stale path.
  EXPECT_NE(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, appData), S_OK);
}

}  // namespace
