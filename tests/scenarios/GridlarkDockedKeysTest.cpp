// The Gridlark deliverable's accelerator hook, which REAPER offers every key
// message before it goes anywhere: keys pressed while the docked window has
// the focus reach the grid there and are eaten; everything else is left to
// REAPER and the window it was meant for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/reaper/ReaperInterfaces.h"
#include "sim/host/Editor.h"
#include "sim/reaper/Reaper.h"

namespace {

// Global parameter: the selected row, 1 / 8 per row of the default grid.
constexpr int kSelectedRow = 37;
constexpr int kRows = 8;
// The window background, whose menu holds "Docked"; slot 1, 1's name button.
constexpr int kBackgroundX = 868, kBackgroundY = 150;
constexpr int kFirstSlotX = 54, kFirstSlotY = 94;

constexpr int kEaten = 1;
constexpr int kNotOurs = 0;

class DockedKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    reaper.runMainThread();
    ASSERT_TRUE(reaper.fx(track, fx)->showFloatingWindow(true));
    sim::Editor& floating = *reaper.fx(track, fx)->floatingWindow();
    floating.click(kFirstSlotX, kFirstSlotY);  // selects row 1
    reaper.runMainThread();
  }
  void TearDown() override { EXPECT_EQ(reaper.checks().failures(), std::vector<std::string>{}); }

  void dock() {
    Win32ScriptMenuChoiceByText("Docked");
    reaper.fx(track, fx)->floatingWindow()->click(kBackgroundX, kBackgroundY, sim::Editor::Button::Right);
    reaper.runMainThread();
    ASSERT_EQ(reaper.docker().windows().size(), 1u);
  }
  HWND docked() { return reaper.docker().windows().front().window; }

  int pressInHook(UINT message, int key) {
    const std::vector<void*> hooks = reaper.registrations().find("accelerator");
    if (hooks.size() != 1) {
      ADD_FAILURE() << hooks.size() << " accelerator hooks";
      return -2;
    }
    auto* hook = static_cast<accelerator_register_t*>(hooks.front());
    MSG msg{};
    msg.hwnd = GetFocus();
    msg.message = message;
    msg.wParam = static_cast<WPARAM>(key);
    return hook->translateAccel(&msg, hook);
  }
  int selectedRow() {
    return static_cast<int>(std::lround(reaper.fxPlugin(track, fx)->getParameter(kSelectedRow) * kRows));
  }

  sim::Reaper reaper{GRIDLARK_PLUGIN_DIR};
  MediaTrack* track = reaper.addTrack(reaper.currentProject(), "Clips");
  int fx = reaper.addFx(track, "Gridlark");
};

TEST_F(DockedKeys, AKeyTheGridTakesInTheFocusedDockerIsEaten) {
  dock();
  SetFocus(docked());
  EXPECT_EQ(pressInHook(WM_KEYDOWN, VK_DOWN), kEaten);
  EXPECT_EQ(selectedRow(), 2);
}

TEST_F(DockedKeys, EverythingElseIsLeftToReaperUntouched) {
  struct Case {
    const char* what;
    bool docked;
    bool focusOnDocker;
    UINT message;
  };
  // In this order: docking closes the floating window.
  for (const Case& c : {Case{"the floating window", false, true, WM_KEYDOWN},
                        Case{"a key release", true, true, WM_KEYUP},
                        Case{"the focus elsewhere", true, false, WM_KEYDOWN}}) {
    SCOPED_TRACE(c.what);
    if (c.docked && reaper.docker().windows().empty()) dock();
    HWND window = c.docked ? docked() : reaper.fx(track, fx)->floatingWindow()->editorWindow();
    SetFocus(c.focusOnDocker ? window : nullptr);
    const int before = selectedRow();
    EXPECT_EQ(pressInHook(c.message, VK_DOWN), kNotOurs);
    EXPECT_EQ(selectedRow(), before);
  }
}

}  // namespace
