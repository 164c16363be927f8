// A panel button that shows a white frame while it stands for the selected
// cell or page.
#pragma once

#include "ui/PanelHoverButton.h"

namespace gridlark {

class ActivatablePanelHoverButton : public PanelHoverButton {
 public:
  ActivatablePanelHoverButton(Gridlark* owner, const IRect& rect, const IColor& backgroundColor);

  bool Draw(IGraphics* graphics) override;
  virtual bool isActive() = 0;

  const IRect& getActiveRect() const { return activeRect; }

 protected:
  // The frame after the button's own drawing.
  void drawActiveFrame(IGraphics* graphics);

  IColor activeFrameColor = COLOR_WHITE;
  IColor activeFillColor = IColor(60, 255, 255, 255);
  // The button's rectangle less one pixel on the right and bottom, unless a
  // class places its frame elsewhere.
  IRect activeRect;
};

}  // namespace gridlark
