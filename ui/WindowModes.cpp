// The three hosts of the GUI (the floating FX window REAPER opens, a window
// in REAPER's docker, a full-screen popup), how the GUI moves between them,
// and the plug-in's own FX windows.
#include <memory>
#include <string>

#include "core/Gridlark.h"
#include "core/TrackHelpers.h"
#include "kit/IGraphics.h"
#include "platform/reaper/ReaperApi.h"
#include "ui/FullScreenWindow.h"
#include "ui/WindowMode.h"

namespace gridlark {

namespace {

// TrackFX_Show flags.
constexpr int kHideChain = 0;
constexpr int kHideFloating = 2;
constexpr int kShowFloating = 3;

using namespace window_mode;

// REAPER keeps the docker's ident and title in buffers of these sizes.
constexpr std::size_t kMaxDockIdentLength = 39;
constexpr std::size_t kMaxDockTitleLength = 1007;

std::string truncated(std::string text, std::size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

}  // namespace

// After the docker refused the window, the floating FX window holds the GUI.
bool Gridlark::OpenWindowAsChild() { return isFullScreen || !dockingIsEnabled || dockerRefusedWindow; }

HWND Gridlark::getGuiWindow() {
  IGraphics* graphics = GetGUI();
  return graphics ? graphics->GetWindow() : nullptr;
}

// Only what this instance holds: its window handles and REAPER's word on
// the docker. Reading the project (for the FX window) would render this
// instance's own state while it may be saving it.
int Gridlark::getWindowMode() {
  if (fullScreenWindow && fullScreenWindow->isOpen()) return kFullScreenWindow;
  HWND window = getGuiWindow();
  if (!window) return kNoWindow;
  bool inFloatingDocker = false;
  return DockIsChildOfDock(window, &inFloatingDocker) >= 0 ? kDockedWindow : kFloatingWindow;
}

int Gridlark::getGuiWindowMode() {
  const vessaloft::FxLocation location = getFxLocation();
  if (!location.isEmpty() && TrackFX_GetOpen(location.getTrack(), location.getReaperFxIndex())) return kFloatingWindow;
  return getWindowMode();
}

HWND Gridlark::getParentWindow() {
  HWND window = getGuiWindow();
  return window ? window : GetMainHwnd();
}

bool Gridlark::isDockingActive() const { return dockingIsEnabled && !isFullScreen; }

void Gridlark::showGui() {
  if (isFullScreen) {
    hideGui();
    openFullScreenWindow();
  } else if (dockingIsEnabled) {
    openDockedWindow();
  } else {
    showOwnFxWindow();
  }
}

void Gridlark::hideGui() {
  switch (getGuiWindowMode()) {
    case kFloatingWindow:
      hideOwnFxWindows();
      break;
    case kDockedWindow:
      removeDockWindow(true);
      break;
    case kFullScreenWindow:
      // Still full screen: showing it again opens the full-screen window.
      closeFullScreenWindow();
      break;
    default:
      break;
  }
}

void Gridlark::toggleGui() {
  if (getGuiWindowMode() != kNoWindow) {
    hideGui();
  } else {
    showGui();
  }
}

void Gridlark::hideOwnFxWindows() {
  const vessaloft::FxLocation location = getFxLocation();
  if (location.isEmpty()) return;
  TrackFX_Show(location.getTrack(), location.getReaperFxIndex(), kHideChain);
  TrackFX_Show(location.getTrack(), location.getReaperFxIndex(), kHideFloating);
}

void Gridlark::showOwnFxWindow() {
  const vessaloft::FxLocation location = getFxLocation();
  if (!location.isEmpty()) TrackFX_Show(location.getTrack(), location.getReaperFxIndex(), kShowFloating);
}

std::string Gridlark::getDockTitle() {
  const vessaloft::FxLocation location = getFxLocation();
  return location.isEmpty() ? std::string() : truncated(getTrackDisplayName(location.getTrack()), kMaxDockTitleLength);
}

void Gridlark::openDockedWindow() {
  IGraphics* graphics = GetGUI();
  if (!graphics) return;
  // OpenWindowAsChild answers no now, so this is a hidden top-level window.
  dockerRefusedWindow = false;
  HWND window = graphics->OpenWindow(nullptr);
  removeDockWindow(false);
  if (!window) return;
  const std::string ident = truncated("gridlark-" + std::to_string(getInstanceId()), kMaxDockIdentLength);
  const std::string title = getDockTitle();
  DockWindowAddEx(window, title.c_str(), ident.c_str(), false);
  dockWindow = window;
  DockWindowActivate(window);
  if (DockIsChildOfDock(window, nullptr) < 0) fallBackFromDocker();
}

// A docker that did not take the window would leave the GUI nowhere to be
// seen; the floating FX window shows it instead, and REAPER's next opening
// of that window leaves it there.
void Gridlark::fallBackFromDocker() {
  dockerRefusedWindow = true;
  removeDockWindow(false);
  if (IGraphics* graphics = GetGUI()) graphics->CloseWindow();
  showOwnFxWindow();
}

void Gridlark::removeDockWindow(bool restoreFocus) {
  if (!dockWindow) return;
  DockWindowRemove(dockWindow);
  dockWindow = nullptr;
  if (!restoreFocus) return;
  if (IGraphics* graphics = GetGUI()) graphics->CloseWindow();
  SetFocus(GetMainHwnd());
}

// Every path that destroys the window passes here first: REAPER closing or
// reopening the FX's editor, a rebuild, the window's own close. REAPER's
// docker would go on using a window destroyed while it holds it.
void Gridlark::OnGUIWindowClosing() { removeDockWindow(false); }

void Gridlark::setDockingEnabled(bool enabled) {
  dockingIsEnabled = enabled;
  dockerRefusedWindow = false;
  moveShownWindowWhereDockingSays();
}

void Gridlark::moveShownWindowWhereDockingSays() {
  const int mode = getWindowMode();
  if (mode == kDockedWindow && !dockingIsEnabled) {
    removeDockWindow(true);
    showOwnFxWindow();
  } else if (mode == kFloatingWindow && dockingIsEnabled) {
    hideOwnFxWindows();
    openDockedWindow();
  }
}

// Docking makes no undo point, yet the states that undo, redo and presets
// hand over say whether the window is docked. A floating window the docker
// refused stays where it is.
void Gridlark::showWindowWhereLoadedStateSays() {
  if (!dockerRefusedWindow) moveShownWindowWhereDockingSays();
}

void Gridlark::toggleFullScreen() {
  if (getWindowMode() == kFullScreenWindow) {
    leaveFullScreenMode();
    hideGui();
    showGui();
    return;
  }
  isFullScreen = true;
  fullScreenWindow = std::make_shared<FullScreenWindow>(getParentWindow(), GetGUI());
  hideGui();
  rebuildViewLayout();
  hideGui();
  openFullScreenWindow();
}

void Gridlark::leaveFullScreenMode() {
  isFullScreen = false;
  fullScreenWindow.reset();
  rebuildViewLayout();
}

// With full screen hidden, REAPER's floating window is where the user wants
// the GUI now, laid out for it. Kept full screen, the GUI would be a child
// window there, and docking would lose it.
void Gridlark::leaveHiddenFullScreen() {
  if (isFullScreen && getWindowMode() != kFullScreenWindow) leaveFullScreenMode();
}

// A rebuild takes the window out of the host it is in and puts it back
// there. Going by the docking setting instead would move a floating window
// (one the docker refused, or REAPER's still open) into the docker or close
// it, and leave REAPER's window empty.
int Gridlark::takeWindowOutForRebuild() {
  const int mode = getWindowMode();
  if (mode == kFullScreenWindow) {
    closeFullScreenWindow();
  } else if (mode == kDockedWindow) {
    removeDockWindow(true);
  }
  return mode;
}

void Gridlark::putWindowBackAfterRebuild(int mode) {
  if (mode == kFullScreenWindow) {
    hideGui();
    openFullScreenWindow();
  } else if (mode == kDockedWindow && dockingIsEnabled) {
    openDockedWindow();
  } else if (mode == kDockedWindow) {
    // A state loaded with docking off: the window leaves the docker.
    showOwnFxWindow();
  }
}

void Gridlark::openFullScreenWindow() {
  if (fullScreenWindow) fullScreenWindow->open(GetMainHwnd(), getModuleHandle());
}

void Gridlark::closeFullScreenWindow() {
  if (fullScreenWindow && fullScreenWindow->isOpen()) fullScreenWindow->close();
}

}  // namespace gridlark
