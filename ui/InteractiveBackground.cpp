/*
 * Paints the window's ground and, over it, the rounded panels behind the toolbar, the group
 * columns, the scene column and the detail panel. Draw asks the owner for colours and cell metrics
 * each time, so a changed row count, column count or mode shows at the next redraw.
 */
#include "ui/InteractiveBackground.h"

#include "core/Gridlark.h"
#include "kit/IGraphics.h"
#include "ui/WindowColors.h"

namespace gridlark {

InteractiveBackground::InteractiveBackground(Gridlark* owner, const IRect& rect)
    : IControl(owner, rect),
      ContextMenuDecorator(this, owner->GetGUI()),
      owner(owner),
      toolbarColor(PANEL_COLOR),
      gridColor(PANEL_COLOR),
      detailColor(PANEL_COLOR) {}

// Everything is painted, every time: whatever a control drew outside its own
// rectangle (a moved selection frame) goes with the next redraw around it.
bool InteractiveBackground::Draw(IGraphics* graphics) {
  const WindowColors colors = owner->getWindowColors();
  backgroundColor = colors.background;
  toolbarColor = colors.toolbarPanel;
  gridColor = colors.gridPanel;
  detailColor = colors.detailPanel;
  const IChannelBlend plain{IChannelBlend::kBlendNone, 1.0f};
  graphics->FillIRect(backgroundColor, mRECT, &plain);

  const int rowHeight = owner->getRowHeight();
  const int pitch = owner->getColumnPitch();
  const int columnsWidth = owner->getDisplayedColumnCount() * pitch;
  // The main button's share is taken straight from the column unit, because getMainButtonWidth
  // already includes the MIDI control share when those buttons are hidden, and it would count
  // twice.
  const int cellWidth = owner->getTransportButtonWidth() +
                        static_cast<int>(owner->getColumnUnit() * 0.5) + owner->getMidiControlButtonWidth();
  // With 8 normal columns this is 864 + 106 + 8 = 978, so toolbar and detail panel end at 980, as
  // the scene panel does (864 + 108 + 8).
  const int gridWidth = columnsWidth + cellWidth + 8;
  // One row more than displayed, for the header: 8 normal rows give 8 * 26 + 24 + 4 = 236. The
  // detail panel then starts at top + 238, which equals getDetailPanelTop.
  const int gridHeight = owner->getDisplayedRowCount() * (rowHeight + 2) + rowHeight + 4;
  int top = 2;
  if (owner->isToolbarEnabled()) {
    graphics->FillRoundRect(toolbarColor, IRect(2, 2, gridWidth + 2, 52), &panelBlend, cornerRadius, false);
    top = 54;
  }
  graphics->FillRoundRect(gridColor, IRect(2, top, columnsWidth + 4, top + gridHeight), &panelBlend, cornerRadius,
                          false);
  graphics->FillRoundRect(gridColor, IRect(columnsWidth + 6, top, columnsWidth + pitch + 8, top + gridHeight),
                          &panelBlend, cornerRadius, false);
  if (owner->isDetailViewEnabled()) {
    graphics->FillRoundRect(detailColor, IRect(2, top + gridHeight + 2, gridWidth + 2, top + gridHeight + 192),
                            &panelBlend, cornerRadius, false);
  }
  return true;
}

}  // namespace gridlark
