// Where the slot checks look for a slot's transport button: the plug-in's
// layout, worked out from the view its saved state describes.
#include <gtest/gtest.h>

#include <optional>

#include "sim/scenario/SlotButtonPlace.h"

namespace {

using sim::GridView;
using sim::PixelRect;

// Empty when the view does not show the slot, which the cases below treat as an ordinary answer.
std::optional<PixelRect> place(const GridView& view, int row, int column) {
  return sim::slotTransportButton(view, row, column);
}

TEST(SlotButtonPlace, FollowsTheToolbarTheScrollAndTheFullScreenCells) {
  const GridView normal{.rows = 8, .columns = 8, .shownRows = 8, .shownColumns = 8};
  GridView noToolbar = normal;
  noToolbar.toolbar = false;
  // Four rows from row 2 and four columns from column 1 are shown: rows 2 to 5 and columns 1 to 4.
  // Slot (2, 1) therefore sits where (0, 0) does unscrolled, and (5, 4) lies three cells further
  // each way: 4 + 3 * 108 = 328 and 82 + 3 * 26 = 160.
  GridView scrolled = normal;
  scrolled.shownRows = 4;
  scrolled.shownColumns = 4;
  scrolled.upmostRow = 2;
  scrolled.leftmostColumn = 1;
  // With a monitor size the cells no longer measure 108 by 26, and the button grows with them: 49
  // by 50 here instead of 21 by 24.
  const GridView fullScreen{.rows = 8, .columns = 8, .shownRows = 8, .shownColumns = 4,
                            .monitorWidth = 1280, .monitorHeight = 720};
  GridView bareFullScreen = fullScreen;
  bareFullScreen.toolbar = false;
  bareFullScreen.detailPanel = false;
  const struct {
    const char* what;
    GridView view;
    int row;
    int column;
    std::optional<PixelRect> button;
  } cases[] = {
      {"first slot", normal, 0, 0, PixelRect{4, 82, 21, 24}},
      {"108 pixels a column, 26 a row", normal, 2, 1, PixelRect{112, 134, 21, 24}},
      {"without the toolbar, 52 pixels up", noToolbar, 0, 0, PixelRect{4, 30, 21, 24}},
      {"scrolled: the first cell shown", scrolled, 2, 1, PixelRect{4, 82, 21, 24}},
      {"scrolled: the last cell shown", scrolled, 5, 4, PixelRect{328, 160, 21, 24}},
      {"scrolled past", scrolled, 1, 1, std::nullopt},
      {"below the rows shown", scrolled, 6, 1, std::nullopt},
      {"left of the columns shown", scrolled, 2, 0, std::nullopt},
      {"beyond the grid", normal, 8, 0, std::nullopt},
      {"full screen: cells divide the monitor", fullScreen, 2, 1, PixelRect{257, 212, 49, 50}},
      {"full screen without toolbar and panel", bareFullScreen, 0, 0, PixelRect{4, 83, 49, 77}},
  };
  for (const auto& c : cases) {
    const std::optional<PixelRect> found = place(c.view, c.row, c.column);
    // Asserted before either value is read: past this line both are present or both are empty, so
    // testing found alone also covers c.button.
    ASSERT_EQ(found.has_value(), c.button.has_value()) << c.what;
    if (!found) continue;
    EXPECT_EQ(found->left, c.button->left) << c.what;
    EXPECT_EQ(found->top, c.button->top) << c.what;
    EXPECT_EQ(found->width, c.button->width) << c.what;
    EXPECT_EQ(found->height, c.button->height) << c.what;
  }
}

}  // namespace
