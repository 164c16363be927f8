// The base of the window's flat buttons: a filled rectangle (rounded when
// the class gives a corner radius) with a text, that runs its click action
// when the left button presses it and changes its look while hovered.
#pragma once

#include "kit/IColor.h"
#include "kit/IControl.h"
#include "ui/HoverDecorator.h"
#include "ui/TextDecorator.h"
#include "ui/VisibilityDecorator.h"

namespace gridlark {

class Gridlark;

class PanelHoverButton : public IControl,
                         public HoverDecorator,
                         public TextDecorator,
                         public VisibilityDecorator {
 public:
  PanelHoverButton(Gridlark* owner, const IRect& rect, const IColor& backgroundColor);

  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  // Another press.
  void OnMouseDblClick(int x, int y, const IMouseMod& mod) override { PanelHoverButton::OnMouseDown(x, y, mod); }
  void OnMouseOver(int, int, const IMouseMod&) override { mouseEntered(); }
  void OnMouseOut() override { mouseLeft(); }
  bool Draw(IGraphics* graphics) override;
  void SetDirty(bool pushParamToPlug = true) override;

  virtual IColor getBackgroundColor() { return backgroundColor; }
  virtual bool dimsOnHover() { return false; }
  virtual void onClick() = 0;
  // 0 draws square corners.
  virtual int getCornerRadius() { return 0; }

  void onMouseOver() override;
  void onMouseOut() override;

  Gridlark* getOwner() const { return owner; }
  // Pressed since the mouse last came over it.
  bool wasClicked() const { return clicked; }

 protected:
  Gridlark* owner;
  IColor backgroundColor;
  bool clicked = false;
};

}  // namespace gridlark
