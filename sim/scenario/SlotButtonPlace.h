// Where a Gridlark window draws a slot's transport button (the small button
// at the left of the slot), worked out as the plug-in lays out its window:
// from the view its saved state describes (the rows and columns shown, where
// the grid is scrolled to, whether the toolbar and the detail panel show)
// and, in full screen, from the monitor the cells divide among them.
#pragma once

#include <optional>
#include <picojson.h>

namespace sim {

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct GridView {
  int rows = 0;
  int columns = 0;
  int shownRows = 0;
  int shownColumns = 0;
  int upmostRow = 0;
  int leftmostColumn = 0;
  bool toolbar = true;
  bool detailPanel = true;
  // The monitor's size when the window is full screen; 0 in the normal cells.
  int monitorWidth = 0;
  int monitorHeight = 0;

  // The view of a saved state, in a window shown full screen on a monitor
  // of that size, or not.
  static GridView of(const picojson::value& state, bool fullScreen, int monitorWidth, int monitorHeight);
  // The last row and column shown (from 0).
  int lastShownRow() const;
  int lastShownColumn() const;
};

// The transport button of slot (row, column), counted from 0; nothing when
// the view does not show the slot.
std::optional<PixelRect> slotTransportButton(const GridView& view, int row, int column);

}  // namespace sim
