/*
 * Draws a small map of the whole grid with the part on screen marked, and scrolls the grid when
 * that mark is dragged. Draw() works out the marked rectangle and keeps it in visibleArea, which
 * the mouse handlers use for their hit tests, so they follow the last drawing. The static
 * functions convert between rows and pixels for drawing, sizing and dragging alike.
 */
#include "ui/BirdsView.h"

#include <algorithm>

#include "core/Gridlark.h"
#include "kit/IGraphics.h"

namespace gridlark {

namespace {

constexpr int kCornerRadius = 2;
const IColor kWholeGridColor(255, 66, 66, 66);
const IColor kVisibleAreaColor(255, 42, 159, 214);
const IColor kVisibleAreaHoverColor(255, 2, 119, 174);

// The size is fixed from the counts at construction, while Draw() reads them anew; the two match
// only as long as the counts stay the same.
IRect birdsViewRect(const Gridlark* owner, int x, int y) {
  const int scenes = owner->getSceneCount();
  const int groups = owner->getGroupCount();
  return IRect(x, y, x + groups * BirdsView::cellWidthFor(scenes), y + BirdsView::heightFor(scenes));
}

bool scenesShareThePixels(int sceneCount) { return sceneCount > BirdsView::kHeightBudget; }

// With a budget of 37 pixels, 9 scenes get 4 each. The inner max avoids dividing by zero without
// scenes, the outer one keeps the result at 1 or more.
int wholePixelsPerScene(int sceneCount) { return std::max(BirdsView::kHeightBudget / std::max(sceneCount, 1), 1); }

}  // namespace

int BirdsView::rowTopFor(int row, int sceneCount) {
  // Multiplying before dividing spreads the rounding over the rows: with 64 scenes, row 8 starts
  // at 8 * 37 / 64 = 4.
  if (scenesShareThePixels(sceneCount)) return row * kHeightBudget / sceneCount;
  return row * wholePixelsPerScene(sceneCount);
}

int BirdsView::cellWidthFor(int sceneCount) { return 2 * wholePixelsPerScene(sceneCount); }

int BirdsView::rowsForPixels(int pixels, int sceneCount) {
  if (scenesShareThePixels(sceneCount)) return pixels * sceneCount / kHeightBudget;
  return pixels / wholePixelsPerScene(sceneCount);
}

BirdsView::BirdsView(Gridlark* owner, int x, int y) : IControl(owner, birdsViewRect(owner, x, y)), owner(owner) {}

// Dragging starts on the marked part, and only when part of the grid is off
// screen.
void BirdsView::OnMouseDown(int x, int y, const IMouseMod&) {
  if (visibleArea.Empty() || !visibleArea.Contains(x, y)) return;
  const bool wholeGridShown = owner->getDisplayedColumnCount() >= owner->getGroupCount() &&
                              owner->getDisplayedRowCount() >= owner->getSceneCount();
  if (wholeGridShown) return;
  dragging = true;
  dragStartX = x;
  dragStartY = y;
  dragStartColumn = owner->getLeftmostColumn();
  dragStartRow = owner->getUpmostRow();
}

// Whole cells only.
void BirdsView::OnMouseDrag(int x, int y, int, int, const IMouseMod&) {
  if (!dragging) return;
  const int scenes = owner->getSceneCount();
  // Counted from where the drag began, not from the last event, so rounding to whole cells does
  // not add up.
  owner->scrollTo(dragStartRow + rowsForPixels(y - dragStartY, scenes),
                  dragStartColumn + (x - dragStartX) / cellWidthFor(scenes));
}

void BirdsView::OnMouseUp(int, int, const IMouseMod&) { dragging = false; }

bool BirdsView::Draw(IGraphics* graphics) {
  const IChannelBlend plain{IChannelBlend::kBlendNone, 1.0f};
  graphics->FillRoundRect(kWholeGridColor, mRECT, &plain, kCornerRadius, false);
  const int scenes = owner->getSceneCount();
  const int cellWidth = cellWidthFor(scenes);
  IRect area = mRECT;
  const int columns = owner->getDisplayedColumnCount();
  if (columns < owner->getGroupCount()) {
    area.L = mRECT.L + owner->getLeftmostColumn() * cellWidth;
    area.R = area.L + columns * cellWidth;
  }
  const int rows = owner->getDisplayedRowCount();
  if (rows < scenes) {
    const int upmostRow = owner->getUpmostRow();
    area.T = mRECT.T + rowTopFor(upmostRow, scenes);
    area.B = mRECT.T + rowTopFor(upmostRow + rows, scenes);
    // Scenes sharing pixels can leave the part on screen less than one pixel
    // high; it stays one pixel, so that it can still be seen and dragged.
    if (rows > 0 && area.B == area.T) area.B = area.T + 1;
    // Moves the mark up instead of cutting it: with 9 scenes, 8 rows from row 3 span 12 to 44 in a
    // view 36 high, which becomes 4 to 36.
    if (area.B > mRECT.B) {
      area.T -= area.B - mRECT.B;
      area.B = mRECT.B;
    }
  }
  visibleArea = area;
  // The corners' circles would reach outside a part only a few pixels high.
  const int radius = std::min({kCornerRadius, area.W() / 2, area.H() / 2});
  graphics->FillRoundRect(mouseIsOverVisibleArea ? kVisibleAreaHoverColor : kVisibleAreaColor, area, &plain, radius,
                          false);
  return true;
}

void BirdsView::OnMouseOver(int x, int y, const IMouseMod&) {
  const bool inside = visibleArea.Contains(x, y);
  // Redraws only when the pointer crosses the mark's edge, not on every move.
  if (inside == mouseIsOverVisibleArea) return;
  mouseIsOverVisibleArea = inside;
  SetDirty(false);
}

void BirdsView::OnMouseOut() {
  mouseIsOverVisibleArea = false;
  SetDirty(false);
}

}  // namespace gridlark
