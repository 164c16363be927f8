// Mixed into controls that show a text: the rectangle it is drawn in (the
// owner's rectangle, narrowed by the class) and the text itself.
#pragma once

#include <string>

#include "kit/IRect.h"

class IControl;
class IGraphics;

namespace gridlark {

class TextDecorator {
 public:
  // Sets the owner's text size to 12.
  explicit TextDecorator(IControl* owner);
  virtual ~TextDecorator() = default;

  virtual std::string getText() { return ""; }

  const IRect& getTextRect() const { return textRect; }
  void setTextRect(const IRect& rect) { textRect = rect; }
  // Narrows the text rectangle from the left and from the right.
  void insetTextRect(int left, int right);
  // The text, placed vertically by the owner's rectangle and text size and
  // horizontally by the text rectangle; an empty text draws nothing.
  void drawText(IGraphics* graphics);
  void drawText(IGraphics* graphics, const std::string& text);

 protected:
  IRect textRect;
  IControl* textOwner;
};

}  // namespace gridlark
