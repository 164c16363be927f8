// The window's geometry. Normal mode has fixed cell sizes; full-screen mode
// divides the monitor among the displayed rows and columns, with one extra
// share for the header row and the scene column. Every width follows from
// the column unit in the proportions of the normal cell (21 : 53 : 32 of 106).
#include <algorithm>
#include <cmath>

#include "core/Gridlark.h"
#include "kit/IGraphics.h"
#include "platform/reaper/ReaperApi.h"
#include "ui/FullScreenWindow.h"

namespace gridlark {

namespace {

constexpr int kNormalRowHeight = 24;
constexpr double kNormalColumnUnit = 106.0;
constexpr double kTransportShare = 21.0 / 106.0;
constexpr double kMidiControlShare = 32.0 / 106.0;
constexpr int kRowGap = 2;
constexpr int kToolbarHeight = 52;
constexpr int kDetailPanelHeight = 192;
constexpr int kGridTopWithToolbar = 54;
constexpr int kGridTopWithoutToolbar = 2;
constexpr int kFullScreenSideMargins = 10;

int truncatedShare(double unit, double share) { return static_cast<int>(std::trunc(unit * share)); }

}  // namespace

// Before the full-screen window exists, the monitor it would cover.
IRect Gridlark::getGuiRect() const {
  RECT rect{};
  if (fullScreenWindow) {
    rect = fullScreenWindow->getMonitorRect();
  } else {
    HWND window = GetGUI() ? GetGUI()->GetWindow() : nullptr;
    if (!window && GetMainHwnd) window = GetMainHwnd();
    rect = FullScreenWindow(window, nullptr).getMonitorRect();
  }
  return IRect(rect.left, rect.top, rect.right, rect.bottom);
}

// A monitor whose rectangle cannot be read has nothing to divide: full-screen
// mode then keeps the cells of normal mode, so the window stays usable.
bool Gridlark::isFullScreenLayout() const {
  if (!isFullScreen) return false;
  const IRect monitor = getGuiRect();
  return monitor.W() > 0 && monitor.H() > 0;
}

int Gridlark::getRowHeight() const {
  if (!isFullScreenLayout()) return kNormalRowHeight;
  const int toolbarAndPanel =
      (detailViewIsEnabled ? kDetailPanelHeight : 0) + (toolbarIsEnabled ? kToolbarHeight + 6 : 6);
  const int share = (getGuiRect().H() - toolbarAndPanel) / (getDisplayedRowCount() + 1);
  // Too many rows for a small monitor still give every row a pixel.
  return std::max(share - kRowGap, 1);
}

double Gridlark::getColumnUnit() const {
  if (!isFullScreenLayout()) return kNormalColumnUnit;
  const int share = (getGuiRect().W() - kFullScreenSideMargins) / (getDisplayedColumnCount() + 1);
  return std::max(share - 2.0, 1.0);
}

int Gridlark::getTransportButtonWidth() const { return truncatedShare(getColumnUnit(), kTransportShare); }

int Gridlark::getMidiControlButtonWidth() const { return truncatedShare(getColumnUnit(), kMidiControlShare); }

int Gridlark::getMainButtonWidth() const {
  const double unit = getColumnUnit();
  // Hidden MIDI control buttons leave their space to the main buttons.
  return truncatedShare(unit, 0.5) + (midiControlButtonsAreEnabled ? 0 : truncatedShare(unit, kMidiControlShare));
}

int Gridlark::getColumnPitch() const {
  const double unit = getColumnUnit();
  return truncatedShare(unit, kTransportShare) + truncatedShare(unit, 0.5) + truncatedShare(unit, kMidiControlShare) +
         kRowGap;
}

int Gridlark::getGridTop() const { return toolbarIsEnabled ? kGridTopWithToolbar : kGridTopWithoutToolbar; }

int Gridlark::getDetailPanelTop() const {
  const int rowHeight = getRowHeight();
  return getGridTop() + getDisplayedRowCount() * (rowHeight + kRowGap) + rowHeight + 6;
}

int Gridlark::getGuiWidth() const {
  if (isFullScreenLayout()) return getGuiRect().W();
  // Group columns, the scene column and a margin on either side.
  return getDisplayedColumnCount() * getColumnPitch() + getColumnPitch() - kRowGap + 8 + 4;
}

int Gridlark::getGuiHeight() const {
  if (isFullScreenLayout()) return getGuiRect().H();
  const int rowPitch = getRowHeight() + kRowGap;
  return rowPitch * getDisplayedRowCount() + 32 + (toolbarIsEnabled ? kToolbarHeight : 0) +
         (detailViewIsEnabled ? kDetailPanelHeight : 0);
}

}  // namespace gridlark
