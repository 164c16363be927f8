// The detail panel's text fields: a white box that opens a text entry when
// pressed; number fields parse what was typed.
#pragma once

#include <functional>
#include <string>

#include "kit/IBitmapControl.h"
#include "ui/TextDecorator.h"
#include "ui/VisibilityDecorator.h"

namespace gridlark {

class Gridlark;

class TextField : public IBitmapControl, public TextDecorator, public VisibilityDecorator {
 public:
  TextField(Gridlark* owner, int x, int y);

  // Any press opens a text entry holding the current text.
  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  void OnTextEntered(const char* text) override;
  bool Draw(IGraphics* graphics) override;
  void SetDirty(bool pushParamToPlug = true) override;

  virtual void setText(const std::string& text) = 0;
  std::string getText() override = 0;
  virtual std::string getDisplayText() { return getText(); }

 protected:
  Gridlark* owner;
};

class NumberField : public TextField {
 public:
  using TextField::TextField;

  // A decimal int (leading blanks, a sign, digits; anything after the digits
  // is ignored). A text without a number, or one beyond the int range,
  // changes nothing.
  void setText(const std::string& text) override;
  std::string getText() override { return std::to_string(getValue()); }

  virtual void setValue(int value) = 0;
  virtual int getValue() = 0;
};

// The integer parameter whose index its function gives at each draw.
class NumberParamField : public NumberField {
 public:
  NumberParamField(Gridlark* owner, int x, int y, std::function<int()> paramIndex);

  bool Draw(IGraphics* graphics) override;
  // The number, a blank and the parameter's label.
  std::string getDisplayText() override;
  void setValue(int value) override;
  int getValue() override;

 private:
  void bindParameter();

  std::function<int()> paramIndex;
};

class MinBpmField : public NumberField {
 public:
  using NumberField::NumberField;
  void setValue(int value) override;
  int getValue() override;
};

class MaxBpmField : public NumberField {
 public:
  using NumberField::NumberField;
  void setValue(int value) override;
  int getValue() override;
};

}  // namespace gridlark
