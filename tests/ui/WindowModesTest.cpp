/*
 * Moves the plug-in's GUI between no window, the docker and full screen in a simulated REAPER and
 * Windows, then checks how the arrange view comes back after clip editing. The tests change a
 * setting through grid(), let showGui(), toggleFullScreen() or the main thread act on it, and read
 * the outcome from the window mode, the docker's list and the window handles. A press of the
 * full-screen parameter is checked only after reaper.runMainThread(). The monitor list is set
 * through a free function and not held by the fixture, so WindowModes puts it back after each
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GlobalParameters.h"
#include "platform/win32/win32.h"
#include "tests/ui/UiFixture.h"
#include "ui/FullScreenWindow.h"

namespace gridlark {
namespace {

constexpr int kNoWindow = 0;
constexpr int kDocked = 2;
constexpr int kFullScreen = 3;

class WindowModes : public test::UiTest {
 protected:
  // useMonitor() replaces the monitor list for the whole process, so a single 1920 x 1080 monitor
  // is set again before the next test starts.
  void TearDown() override {
    const RECT standard{0, 0, 1920, 1080};
    Win32SetMonitors(&standard, 1);
    UiTest::TearDown();
  }

  std::string ident() { return "gridlark-" + std::to_string(grid().getInstanceId()); }
  HWND guiWindow() { return gui().GetWindow(); }

  static void useMonitor(int width, int height) {
    const RECT monitor{0, 0, width, height};
    Win32SetMonitors(&monitor, 1);
  }

  // The buffer starts empty, so a window without a title gives ""; a title longer than 63
  // characters would come back cut.
  static std::string titleOf(HWND window) {
    char title[64] = "";
    GetWindowTextA(window, title, sizeof title);
    return title;
  }
};

// The answer depends on two states: docking alone turns it to false, but full screen turns it back
// to true although docking is still enabled.
TEST_F(WindowModes, TheGuiWindowIsAFreeWindowOnlyForTheDocker) {
  EXPECT_TRUE(grid().OpenWindowAsChild());
  grid().setDockingEnabled(true);
  EXPECT_FALSE(grid().OpenWindowAsChild());
  grid().toggleFullScreen();
  EXPECT_TRUE(grid().OpenWindowAsChild());
  grid().toggleFullScreen();
}

TEST_F(WindowModes, DockingWithoutAWindowOnlyChangesTheSettingUntilTheNextShow) {
  grid().setDockingEnabled(true);
  EXPECT_EQ(grid().getWindowMode(), kNoWindow);
  EXPECT_TRUE(reaper.docker().windows().empty());

  grid().showGui();
  EXPECT_EQ(grid().getWindowMode(), kDocked);
  // ASSERT rather than EXPECT, because front() on an empty list is undefined.
  ASSERT_EQ(reaper.docker().windows().size(), 1u);
  const sim::DockedWindow& docked = reaper.docker().windows().front();
  EXPECT_EQ(docked.ident, ident());
  EXPECT_TRUE(docked.active);
  EXPECT_EQ(docked.window, guiWindow());
  // The docker's host is the parent of the GUI window, yet getParentWindow() names the GUI window
  // itself while docked.
  EXPECT_EQ(GetParent(guiWindow()), reaper.docker().hostWindow());
  EXPECT_EQ(grid().getParentWindow(), guiWindow());

  // The show/hide toggle takes it out of the docker and closes it.
  grid().toggleGui();
  EXPECT_EQ(grid().getWindowMode(), kNoWindow);
  EXPECT_TRUE(reaper.docker().windows().empty());
  EXPECT_EQ(guiWindow(), nullptr);
}

TEST_F(WindowModes, UndockingADockedWindowTakesItOutOfTheDocker) {
  grid().setDockingEnabled(true);
  grid().showGui();
  // Disabling acts at once on a docked window, whereas enabling without a window waits for
  // showGui(). The GUI ends up with no window, not a floating one.
  grid().setDockingEnabled(false);
  EXPECT_TRUE(reaper.docker().windows().empty());
  EXPECT_EQ(grid().getWindowMode(), kNoWindow);
  EXPECT_FALSE(grid().isDockingEnabled());
}

TEST_F(WindowModes, ADockerThatCannotTakeTheWindowLeavesTheGuiToItsFloatingWindow) {
  reaper.docker().setAvailable(false);
  grid().setDockingEnabled(true);
  grid().showGui();
  EXPECT_EQ(grid().getWindowMode(), kNoWindow);
  EXPECT_EQ(guiWindow(), nullptr);
  // REAPER opening the floating window next leaves the GUI there.
  EXPECT_TRUE(grid().OpenWindowAsChild());
  // Docking is still enabled here, but after the refusal the floating window counts. Running the
  // main thread would bring out a docking attempt that was only put off.
  grid().OnGUIOpen();
  reaper.runMainThread();
  EXPECT_TRUE(reaper.docker().windows().empty());

  // Asking for docking again tries the docker again.
  reaper.docker().setAvailable(true);
  // Docking was never disabled in between; the repeated call is what lets the next showGui() try
  // the docker again.
  grid().setDockingEnabled(true);
  grid().showGui();
  EXPECT_EQ(grid().getWindowMode(), kDocked);
}

TEST_F(WindowModes, FullScreenCoversTheMonitorAndTogglingBackFollowsTheDockingSetting) {
  useMonitor(1280, 720);
  grid().setDockingEnabled(true);
  grid().toggleFullScreen();
  EXPECT_EQ(grid().getWindowMode(), kFullScreen);
  EXPECT_TRUE(grid().isInFullScreenMode());
  // Docking stays enabled as a setting during full screen, but is not active.
  EXPECT_FALSE(grid().isDockingActive());
  EXPECT_EQ(gui().Width(), 1280);
  EXPECT_EQ(gui().Height(), 720);
  HWND popup = GetParent(guiWindow());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(titleOf(popup), "Gridlark");
  RECT rect{};
  GetWindowRect(popup, &rect);
  EXPECT_EQ(rect.right - rect.left, 1280);
  EXPECT_EQ(rect.bottom - rect.top, 720);
  // A strip the GUI leaves uncovered still belongs to the popup: a click
  // there must not reach the window beneath.
  SetWindowPos(guiWindow(), nullptr, 0, 0, 1000, 700, SWP_NOMOVE | SWP_NOZORDER);
  // The GUI now covers 1000 x 700 of the 1280 x 720 popup, so the point (1100, 710) lies outside
  // the GUI and still inside the popup.
  EXPECT_EQ(WindowFromPoint(POINT{rect.left + 1100, rect.top + 710}), popup);

  // Back in normal mode the GUI goes where docking says, not where it was.
  grid().toggleFullScreen();
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_FALSE(grid().isInFullScreenMode());
  EXPECT_EQ(grid().getWindowMode(), kDocked);
  EXPECT_EQ(gui().Width(), grid().getGuiWidth());
  EXPECT_EQ(gui().Width(), 982);
}

TEST_F(WindowModes, TheFullScreenParameterTogglesFullScreenOnTheMainThread) {
  grid().SetParameterFromGUI(GlobalParam::ToggleFullScreenSimple, 1.0);
  reaper.runMainThread();
  EXPECT_EQ(grid().getWindowMode(), kFullScreen);
  // The parameter works as a button, not as an on/off state: the second 1.0, after a return to
  // 0.0, leaves full screen instead of asking for it again.
  grid().SetParameterFromGUI(GlobalParam::ToggleFullScreenSimple, 0.0);
  grid().SetParameterFromGUI(GlobalParam::ToggleFullScreenSimple, 1.0);
  reaper.runMainThread();
  EXPECT_FALSE(grid().isInFullScreenMode());
}

TEST_F(WindowModes, AMonitorThatWentAwayFallsBackToThePrimaryOne) {
  useMonitor(1600, 900);
  FullScreenWindow window(nullptr, nullptr);
  EXPECT_EQ(window.getMonitorRect().right, 1600);
  useMonitor(1024, 768);
  // The window was made while the monitor was 1600 x 900; asking again must look at the present
  // monitors, not return a remembered rectangle.
  const RECT primary = window.getMonitorRect();
  EXPECT_EQ(primary.right, 1024);
  EXPECT_EQ(primary.bottom, 768);
}

TEST_F(WindowModes, StatusMessagesAndConsoleLines) {
  grid().setStatusMessage("Select a slot");
  EXPECT_EQ(grid().getStatusMessage(), "Select a slot");
  // One second is allowed, since the clock may tick over between the two calls.
  EXPECT_LE(grid().secondsSinceStatusMessage(), 1);
  grid().clearStatusMessage();
  EXPECT_EQ(grid().getStatusMessage(), "");
  grid().logToConsole("Gridlark: hello");
  // The newline was not passed in; logToConsole() adds it.
  EXPECT_NE(reaper.console().find("Gridlark: hello\n"), std::string::npos);
}

class ArrangeView : public test::UiTest {
 protected:
  // Opens the slot's clip for editing, as a double click does; REAPER then
  // zooms and resizes the track.
  void editClip(Slot* slot, MediaTrack* on, double zoomAfter, int heightAfter) {
    // The zoom and height to return to must be noted during this call, because the lines after it
    // overwrite both, as REAPER would.
    grid().editSlotItem(slot);
    reaper.arrangeZoom = zoomAfter;
    int height = heightAfter;
    GetSetMediaTrackInfo(on, "I_HEIGHTOVERRIDE", &height);
  }

  // In REAPER a height override of 0 means that the track has none.
  int heightOf(MediaTrack* on) { return static_cast<int>(GetMediaTrackInfo_Value(on, "I_HEIGHTOVERRIDE")); }

  Slot* filledSlot(int row, int column, MediaTrack* on) {
    Slot* slot = grid().getSlot(row, column);
    grid().fillSlotWithSelectedItem(slot, addItem(0.0, 2.0, 2.0, on));
    return slot;
  }
};

// The third edit begins at zoom 500 with the first track already 200 high. Neither may replace
// what was saved before the first edit, zoom 40 and no override.
TEST_F(ArrangeView, RestoringPutsBackTheFirstZoomAndHeightsOnce) {
  MediaTrack* drums = reaper.addTrack(project(), "Drums");
  Slot* bass = filledSlot(0, 0, track);
  Slot* beat = filledSlot(1, 0, drums);
  reaper.arrangeZoom = 40.0;
  editClip(bass, track, 300.0, 200);
  editClip(beat, drums, 500.0, 150);
  editClip(bass, track, 600.0, 250);

  grid().restoreArrangeView();
  EXPECT_DOUBLE_EQ(reaper.arrangeZoom, 40.0);
  EXPECT_EQ(heightOf(track), 0);
  EXPECT_EQ(heightOf(drums), 0);
  EXPECT_FALSE(bass->isEditing());
  EXPECT_TRUE(bass->isItemAtRest());

  // Nothing saved any more: a second restore leaves the view alone.
  int height = 90;
  GetSetMediaTrackInfo(track, "I_HEIGHTOVERRIDE", &height);
  reaper.arrangeZoom = 70.0;
  grid().restoreArrangeView();
  EXPECT_EQ(heightOf(track), 90);
  EXPECT_DOUBLE_EQ(reaper.arrangeZoom, 70.0);
}

TEST_F(ArrangeView, ATrackDeletedSinceIsSkipped) {
  MediaTrack* drums = reaper.addTrack(project(), "Drums");
  Slot* beat = filledSlot(0, 1, drums);
  Slot* bass = filledSlot(0, 0, track);
  editClip(beat, drums, 300.0, 200);
  editClip(bass, track, 300.0, 220);
  // The saved heights still hold this track's pointer, so restoring has to check it before use and
  // carry on with the other track and the zoom.
  reaper.deleteTrack(drums);
  grid().restoreArrangeView();
  EXPECT_EQ(heightOf(track), 0);
  EXPECT_DOUBLE_EQ(reaper.arrangeZoom, 100.0);
}

}  // namespace
}  // namespace gridlark
