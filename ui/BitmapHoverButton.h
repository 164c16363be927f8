// The base of the window's image buttons: the image shows at half strength
// while hovered, and the left button runs the click action.
#pragma once

#include <optional>

#include "kit/IBitmapControl.h"
#include "ui/HoverDecorator.h"
#include "ui/TextDecorator.h"
#include "ui/VisibilityDecorator.h"

namespace gridlark {

class Gridlark;

class BitmapHoverButton : public IBitmapControl,
                          public HoverDecorator,
                          public TextDecorator,
                          public VisibilityDecorator {
 public:
  BitmapHoverButton(Gridlark* owner, int x, int y, const IBitmap& bitmap);

  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  void OnMouseDblClick(int x, int y, const IMouseMod& mod) override { BitmapHoverButton::OnMouseDown(x, y, mod); }
  void OnMouseOver(int, int, const IMouseMod&) override { mouseEntered(); }
  void OnMouseOut() override { mouseLeft(); }
  bool Draw(IGraphics* graphics) override;
  void SetDirty(bool pushParamToPlug = true) override;

  // The image to show now.
  virtual IBitmap getBitmap() { return bitmap; }
  virtual std::optional<IBitmap> getHoverBitmap() { return std::nullopt; }
  virtual void onClick() = 0;
  virtual bool isHighlighted() { return false; }

  void onMouseOver() override;
  void onMouseOut() override;

  Gridlark* getOwner() const { return owner; }

 protected:
  Gridlark* owner;
  // The image given to the constructor.
  IBitmap bitmap;
};

// An image button with a blue frame while it stands for the selected page.
class ActivatableBitmapHoverButton : public BitmapHoverButton {
 public:
  ActivatableBitmapHoverButton(Gridlark* owner, int x, int y, const IBitmap& bitmap);

  bool Draw(IGraphics* graphics) override;
  virtual bool isActive() = 0;

  const IRect& getFrameRect() const { return frameRect; }

 protected:
  IColor activeFrameColor;
  IRect frameRect;
};

}  // namespace gridlark
