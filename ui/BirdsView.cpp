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

IRect birdsViewRect(const Gridlark* owner, int x, int y) {
  const int scenes = owner->getSceneCount();
  const int groups = owner->getGroupCount();
  return IRect(x, y, x + groups * BirdsView::cellWidthFor(scenes), y + scenes * BirdsView::cellHeightFor(scenes));
}

}  // namespace

int BirdsView::cellHeightFor(int sceneCount) { return kHeightBudget / std::max(sceneCount, 1); }

BirdsView::BirdsView(Gridlark* owner, int x, int y) : IControl(owner, birdsViewRect(owner, x, y)), owner(owner) {}

// Only multiplications by the cell sizes: however many scenes there are
// (cells of 0 pixels included), nothing is divided by them.
bool BirdsView::Draw(IGraphics* graphics) {
  const IChannelBlend plain{IChannelBlend::kBlendNone, 1.0f};
  graphics->FillRoundRect(kWholeGridColor, mRECT, &plain, kCornerRadius, false);
  const int scenes = owner->getSceneCount();
  const int cellHeight = cellHeightFor(scenes);
  const int cellWidth = cellWidthFor(scenes);
  IRect area = mRECT;
  const int columns = owner->getDisplayedColumnCount();
  if (columns < owner->getGroupCount()) {
    area.L = mRECT.L + owner->getLeftmostColumn() * cellWidth;
    area.R = area.L + columns * cellWidth;
  }
  const int rows = owner->getDisplayedRowCount();
  if (rows < scenes) {
    area.T = mRECT.T + owner->getUpmostRow() * cellHeight;
    area.B = area.T + rows * cellHeight;
  }
  visibleArea = area;
  graphics->FillRoundRect(mouseIsOverVisibleArea ? kVisibleAreaHoverColor : kVisibleAreaColor, area, &plain,
                          kCornerRadius, false);
  return true;
}

void BirdsView::OnMouseOver(int x, int y, const IMouseMod&) {
  const bool inside = visibleArea.Contains(x, y);
  if (inside == mouseIsOverVisibleArea) return;
  mouseIsOverVisibleArea = inside;
  SetDirty(false);
}

void BirdsView::OnMouseOut() {
  mouseIsOverVisibleArea = false;
  SetDirty(false);
}

}  // namespace gridlark
