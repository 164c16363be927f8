/*
 * Copies the given text, treating null as empty, and draws that copy in the control's rectangle
 * with the control's text style.
 */
#include "kit/ITextControl.h"

#include "kit/IGraphics.h"

ITextControl::ITextControl(IPlugBase* plug, const IRect& rect, const IText& text, const char* str)
    : IControl(plug, rect), mStr(str ? str : "") {
  mText = text;
}

void ITextControl::SetTextFromPlug(const char* str) {
  const std::string text = str ? str : "";
  if (text == mStr) return;
  mStr = text;
  SetDirty(false);
}

bool ITextControl::Draw(IGraphics* graphics) { return graphics->DrawIText(mText, mStr.c_str(), mRECT); }
