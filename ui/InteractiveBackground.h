// The window's background: the first control attached, under everything
// else, it paints the panels and takes the clicks no other control takes,
// opening the background's context menu.
#pragma once

#include "kit/IColor.h"
#include "kit/IControl.h"
#include "ui/ContextMenuDecorator.h"

namespace gridlark {

class Gridlark;

class InteractiveBackground : public IControl, public ContextMenuDecorator {
 public:
  InteractiveBackground(Gridlark* owner, const IRect& rect);

  void OnMouseDown(int x, int y, const IMouseMod& mod) override { ContextMenuDecorator::onMouseDown(x, y, mod); }
  bool Draw(IGraphics* graphics) override;
  std::vector<ContextMenuItem> buildContextMenu() override;

 protected:
  Gridlark* owner;
  // The panels' colour in a floating window, once each for the toolbar, the
  // grid and the detail panel.
  IColor toolbarColor;
  IColor gridColor;
  IColor detailColor;
  IColor backgroundColor = COLOR_WHITE;
  IChannelBlend panelBlend{IChannelBlend::kBlendClobber, 1.0f};
  int cornerRadius = 4;
};

}  // namespace gridlark
