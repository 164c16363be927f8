// Opening a plug-in's editor the way REAPER does, and driving it through the
// window system: redraw ticks, clicks and a screenshot.
#if defined(GRIDLARK_HAVE_KIT_TEST_PLUG)

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

#include "sim/host/Editor.h"
#include "tests/sim/host/SimTestSupport.h"

namespace {

using simtest::pluginPath;

// The kit test plug-in's editor: a 48 x 48 lamp switching the mode sits at (20, 50).
constexpr int kLampX = 44, kLampY = 74;
constexpr uint32_t kDarkLamp = 0x283038, kAmberLamp = 0xE6A01E;

// A clean window system before the plug-in loads, since loading makes its
// drawing surfaces.
struct CleanWindowSystem {
  CleanWindowSystem() { Win32ResetForTests(); }
  ~CleanWindowSystem() { Win32ResetForTests(); }
};

// Text drawing brings in the font libraries, which keep process-wide state
// of their own; unloading the plug-in would orphan it, so the plug-in stays
// mapped for the rest of this test process.
std::unique_ptr<sim::Plugin> loadKeptLoaded(sim::Host& host, const std::string& path) {
  auto plugin = sim::Plugin::load(host, path);
  dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return plugin;
}

class EditorOfKitTestPlug : public testing::Test {
 protected:
  uint32_t rgb(const sim::Editor& editor, int x, int y) { return editor.pixel(x, y) & 0xFFFFFF; }

  CleanWindowSystem clean;
  sim::Host host;
  std::unique_ptr<sim::Plugin> plugin = loadKeptLoaded(host, pluginPath("KitTestPlug.so"));
};

TEST_F(EditorOfKitTestPlug, OpensIntoAHostWindowOfTheEditorsSizeAndDraws) {
  sim::Editor editor(*plugin, 200, 100);
  EXPECT_EQ(editor.width(), 360);
  EXPECT_EQ(editor.height(), 120);
  ASSERT_NE(editor.editorWindow(), nullptr);
  EXPECT_EQ(GetParent(editor.editorWindow()), editor.hostWindow());
  editor.tick();
  EXPECT_EQ(rgb(editor, kLampX, kLampY), kDarkLamp);

  const std::string shot = (std::filesystem::temp_directory_path() / "sim-editor-test.png").string();
  ASSERT_TRUE(editor.screenshot(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 100u);
  std::filesystem::remove(shot);

  HWND window = editor.editorWindow();
  editor.close();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(editor.isOpen());
}

TEST_F(EditorOfKitTestPlug, AClickOnTheSwitchChangesTheModeAndTheHostHearsTheEdit) {
  sim::Editor editor(*plugin);
  editor.tick();
  plugin->clearLog();
  editor.click(kLampX, kLampY);
  editor.tick();
  EXPECT_EQ(rgb(editor, kLampX, kLampY), kAmberLamp);
  EXPECT_EQ(plugin->paramDisplay(1), "Warm");
  const sim::HostLog log = plugin->log();
  ASSERT_EQ(log.count(sim::HostCallKind::BeginEdit), 1);
  ASSERT_EQ(log.count(sim::HostCallKind::EndEdit), 1);
  EXPECT_EQ(log.callsOf(sim::HostCallKind::BeginEdit)[0].index, 1);
  EXPECT_EQ(log.callsOf(sim::HostCallKind::Automate)[0].value, 0.5);
}

TEST(Editor, APlugInWithoutAnEditorIsRefused) {
  sim::Host host;
  auto plugin = simtest::loadFixture(host);
  EXPECT_THROW(sim::Editor editor(*plugin), std::runtime_error);
}

}  // namespace

#endif
