#include "ui/BirdsView.h"

#include <algorithm>

#include "core/Gridlark.h"

namespace gridlark {

namespace {

IRect birdsViewRect(const Gridlark* owner, int x, int y) {
  const int scenes = owner->getSceneCount();
  const int groups = owner->getGroupCount();
  return IRect(x, y, x + groups * BirdsView::cellWidthFor(scenes), y + scenes * BirdsView::cellHeightFor(scenes));
}

}  // namespace

int BirdsView::cellHeightFor(int sceneCount) { return kHeightBudget / std::max(sceneCount, 1); }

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

// Whole cells only; a grid too tall for a pixel per scene still moves a
// cell per pixel.
void BirdsView::OnMouseDrag(int x, int y, int, int, const IMouseMod&) {
  if (!dragging) return;
  const int scenes = owner->getSceneCount();
  const int cellHeight = std::max(cellHeightFor(scenes), 1);
  const int cellWidth = std::max(cellWidthFor(scenes), 1);
  owner->scrollTo(dragStartRow + (y - dragStartY) / cellHeight, dragStartColumn + (x - dragStartX) / cellWidth);
}

}  // namespace gridlark
