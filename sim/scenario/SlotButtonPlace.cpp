/*
 * Computes the pixel rectangle of a slot's transport button from a saved view, without asking the
 * window. GridView::of reads the state and limits its numbers; slotTransportButton turns away
 * slots out of view, then places the rest by column pitch and row height. A monitor size above
 * zero marks full screen and makes cells share the monitor; otherwise they have fixed sizes.
 */
#include "sim/scenario/SlotButtonPlace.h"

#include <algorithm>
#include <cmath>

#include "sim/scenario/GridState.h"

namespace sim {

namespace {

// The plug-in's cell geometry: a normal cell of 106 pixels (21 transport,
// 53 main, 32 MIDI control) and 24 high, 2 pixels apart; full screen, the
// same proportions of a column unit that divides the monitor.
constexpr int kNormalRowHeight = 24;
constexpr double kNormalColumnUnit = 106.0;
constexpr double kTransportShare = 21.0 / 106.0;
constexpr double kMainShare = 0.5;
constexpr double kMidiControlShare = 32.0 / 106.0;
constexpr int kGap = 2;
constexpr int kLeftMargin = 4;
constexpr int kGridTopWithToolbar = 54;
constexpr int kGridTopWithoutToolbar = 2;
constexpr int kToolbarHeight = 52;
constexpr int kDetailPanelHeight = 192;
constexpr int kFullScreenSideMargins = 10;
constexpr int kMaxShownCount = 64;

int share(double unit, double part) { return static_cast<int>(std::trunc(unit * part)); }

bool isFullScreen(const GridView& view) { return view.monitorWidth > 0 && view.monitorHeight > 0; }

int rowHeight(const GridView& view) {
  if (!isFullScreen(view)) return kNormalRowHeight;
  const int toolbarAndPanel = (view.detailPanel ? kDetailPanelHeight : 0) + (view.toolbar ? kToolbarHeight + 6 : 6);
  // The extra row is the group header. With 1080 pixels, toolbar, panel and 8 rows: (1080 - 250) /
  // 9 - 2 = 90. The floor of 1 keeps the height positive on a tiny monitor.
  return std::max((view.monitorHeight - toolbarAndPanel) / (view.shownRows + 1) - kGap, 1);
}

double columnUnit(const GridView& view) {
  if (!isFullScreen(view)) return kNormalColumnUnit;
  return std::max((view.monitorWidth - kFullScreenSideMargins) / (view.shownColumns + 1) - 2.0, 1.0);
}

}  // namespace

GridView GridView::of(const picojson::value& state, bool fullScreen, int monitorWidth, int monitorHeight) {
  GridView view;
  view.rows = std::max(intOf(state, "numRows"), 0);
  view.columns = std::max(intOf(state, "numColumns"), 0);
  view.shownRows = std::clamp(intOf(state, fullScreen ? "numDisplayedRowsFullScreen" : "numDisplayedRows"), 0,
                              kMaxShownCount);
  view.shownColumns = std::clamp(
      intOf(state, fullScreen ? "numDisplayedColumnsFullScreen" : "numDisplayedColumns"), 0, kMaxShownCount);
  view.upmostRow = std::max(intOf(state, "upmostRow"), 0);
  view.leftmostColumn = std::max(intOf(state, "leftmostColumn"), 0);
  view.toolbar = boolOf(state, "toolbarIsEnabled", true);
  view.detailPanel = boolOf(state, "detailViewIsEnabled", true);
  if (fullScreen) {
    view.monitorWidth = monitorWidth;
    view.monitorHeight = monitorHeight;
  }
  return view;
}

// Near the end of the grid fewer rows are left than fit: with 10 rows, 4 shown and 8 upmost, the
// last is 8 + 2 - 1 = 9. Scrolled past the end, the result falls below upmostRow and no row
// matches.
int GridView::lastShownRow() const { return upmostRow + std::min(shownRows, rows - upmostRow) - 1; }

int GridView::lastShownColumn() const {
  return leftmostColumn + std::min(shownColumns, columns - leftmostColumn) - 1;
}

std::optional<PixelRect> slotTransportButton(const GridView& view, int row, int column) {
  if (row < view.upmostRow || row > view.lastShownRow()) return std::nullopt;
  if (column < view.leftmostColumn || column > view.lastShownColumn()) return std::nullopt;
  const double unit = columnUnit(view);
  const int height = rowHeight(view);
  const int transportWidth = share(unit, kTransportShare);
  // Each part is cut to whole pixels before adding, so the pitch can be less than the unit plus
  // the gap: a unit of 146 gives 28 + 73 + 44 + 2 = 147.
  const int pitch = transportWidth + share(unit, kMainShare) + share(unit, kMidiControlShare) + kGap;
  const int gridTop = view.toolbar ? kGridTopWithToolbar : kGridTopWithoutToolbar;
  // Below the group header row.
  const int top = gridTop + kGap + height + kGap + (row - view.upmostRow) * (height + kGap);
  return PixelRect{kLeftMargin + (column - view.leftmostColumn) * pitch, top, transportWidth, height};
}

}  // namespace sim
