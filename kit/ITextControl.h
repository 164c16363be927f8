// A control that shows a text, used as the value or name display of another
// control.
#pragma once

#include "kit/IControl.h"

#include <string>

class ITextControl : public IControl {
 public:
  ITextControl(IPlugBase* plug, const IRect& rect, const IText& text, const char* str = "");

  // Marks the control dirty only when the text changes.
  void SetTextFromPlug(const char* str);
  const char* GetTextForDisplay() const { return mStr.c_str(); }

  bool Draw(IGraphics* graphics) override;

 private:
  std::string mStr;
};
