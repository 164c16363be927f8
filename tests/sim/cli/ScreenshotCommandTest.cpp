// The demo step that opens a plug-in's editor and writes what it shows.
#if defined(GRIDLARK_HAVE_KIT_TEST_PLUG)

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <sstream>

#include "platform/win32/win32.h"
#include "sim/cli/CommandLine.h"

namespace {

const std::string kKitTestPlug = std::string(GRIDLARK_PLUGIN_DIR) + "/KitTestPlug.so";

TEST(ScreenshotCommand, WritesWhatTheEditorShowsToAPngFile) {
  // Its text drawing brings in font libraries with process-wide state that
  // unloading would orphan: the plug-in stays mapped for this test process.
  Win32ResetForTests();
  dlopen(kKitTestPlug.c_str(), RTLD_NOW | RTLD_NODELETE);
  const std::string png = (std::filesystem::temp_directory_path() / "sim-cli-screenshot.png").string();
  std::filesystem::remove(png);
  std::ostringstream out, err;
  const int code = sim::runCommandLine({"screenshot", kKitTestPlug, png}, kKitTestPlug, out, err);
  ASSERT_EQ(code, 0) << err.str();
  EXPECT_EQ(out.str(), "Editor:     360 x 120\nScreenshot: " + png + "\n");
  EXPECT_GT(std::filesystem::file_size(png), 100u);
  std::filesystem::remove(png);
}

TEST(ScreenshotCommand, APlugInWithoutEditorIsAnError) {
  std::ostringstream out, err;
  const std::string fixture = std::string(GRIDLARK_PLUGIN_DIR) + "/SimFixturePlug.so";
  EXPECT_EQ(sim::runCommandLine({"screenshot", fixture, "/tmp/unused.png"}, fixture, out, err), 1);
  EXPECT_THAT(err.str(), testing::HasSubstr("has no editor"));
  EXPECT_EQ(sim::runCommandLine({"screenshot", "a", "b", "c"}, fixture, out, err), 2);
}

}  // namespace

#endif
