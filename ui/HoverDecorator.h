// Mixed into controls that change their look while the mouse is over them:
// the hovered flag, and two hooks that each class fills in.
#pragma once

class IControl;

namespace gridlark {

class HoverDecorator {
 public:
  explicit HoverDecorator(IControl* owner) : hoverOwner(owner) {}
  virtual ~HoverDecorator() = default;

  virtual void onMouseOver() {}
  virtual void onMouseOut() {}

  bool isHovered() const { return hovered; }

 protected:
  // The owner's OnMouseOver and OnMouseOut forward here; each change redraws
  // the owner.
  void mouseEntered();
  void mouseLeft();

  IControl* hoverOwner;
  bool hovered = false;
};

}  // namespace gridlark
