/*
 * Shows a value as text in a white box and writes typed text back to it. A press opens an entry
 * with getText(), the result returns through OnTextEntered to setText(), and number fields parse
 * it there and pass it to setValue(). The value itself lives in the plug-in or its parameters, so
 * drawing asks for it afresh.
 */
#include "ui/TextFields.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "core/Gridlark.h"
#include "kit/IGraphics.h"
#include "kit/IParam.h"
#include "ui/Images.h"
#include "ui/ParamBinding.h"

namespace gridlark {

namespace {

constexpr int kFieldTextSize = 14;
constexpr int kTextInsetLeft = 10;
constexpr int kTextInsetRight = 25;
constexpr int kFieldCornerRadius = 4;

}  // namespace

// IBitmapControl is built before TextDecorator, which reads the control's rectangle and sets a
// text size; the body must come after it to put the field's own size in place.
TextField::TextField(Gridlark* owner, int x, int y)
    : IBitmapControl(owner, x, y, loadImage(owner, kTextFieldImage)), TextDecorator(this), owner(owner) {
  mText.mSize = kFieldTextSize;
  mText.mAlign = IText::kAlignNear;
  insetTextRect(kTextInsetLeft, kTextInsetRight);
}

void TextField::OnMouseDown(int, int, const IMouseMod&) {
  IGraphics* graphics = GetGUI();
  // The entry starts with getText(), not getDisplayText(), so a parameter's label is not part of
  // the text being edited.
  if (graphics) graphics->CreateTextEntry(this, mText, mRECT, getText().c_str(), nullptr);
}

void TextField::OnTextEntered(const char* text) {
  setText(text ? text : "");
  // False, because setText has already stored the value; this call only refreshes the control.
  SetDirty(false);
}

// A white box of the field image's size; the image itself is not shown.
bool TextField::Draw(IGraphics* graphics) {
  const IChannelBlend plain{IChannelBlend::kBlendNone, 1.0f};
  graphics->FillRoundRect(COLOR_WHITE, mRECT, &plain, kFieldCornerRadius, false);
  drawText(graphics, getDisplayText());
  return true;
}

void TextField::SetDirty(bool pushParamToPlug) {
  // Visibility is worked out again at each SetDirty, before the base class marks the control for
  // redrawing.
  mHide = shouldBeHidden();
  IControl::SetDirty(pushParamToPlug);
}

void NumberField::setText(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(start, &end, 10);
  // "120 bpm" gives 120, while "abc" leaves `end` at `start` and is dropped. The INT limits matter
  // where long is wider than int; ERANGE catches what overflows long itself.
  if (end == start || errno == ERANGE || number < INT_MIN || number > INT_MAX) return;
  setValue(static_cast<int>(number));
}

NumberParamField::NumberParamField(Gridlark* owner, int x, int y, std::function<int()> paramIndex)
    : NumberField(owner, x, y), paramIndex(std::move(paramIndex)) {
  bindParameter();
}

void NumberParamField::bindParameter() {
  const ParamBinding binding = bindToParameter(owner, paramIndex);
  mParamIdx = binding.index;
  if (binding.value) mValue = *binding.value;
}

bool NumberParamField::Draw(IGraphics* graphics) {
  // The index function may give another parameter than at the last draw, so binding comes before
  // drawing. Between draws, getValue and setValue use the index bound last.
  bindParameter();
  return NumberField::Draw(graphics);
}

std::string NumberParamField::getDisplayText() {
  const IParam* param = owner->GetParam(mParamIdx);
  return getText() + " " + (param ? param->GetLabelForHost() : "");
}

void NumberParamField::setValue(int value) {
  const IParam* param = owner->GetParam(mParamIdx);
  // Parameters take normalized values from the user's side, so the plain number is converted
  // first.
  if (param) SetValueFromUserInput(param->GetNormalized(value));
}

int NumberParamField::getValue() {
  const IParam* param = owner->GetParam(mParamIdx);
  return param ? static_cast<int>(param->Value()) : 0;
}

void MinBpmField::setValue(int value) { owner->setMinBpm(value); }
int MinBpmField::getValue() { return owner->getMinBpm(); }

void MaxBpmField::setValue(int value) { owner->setMaxBpm(value); }
int MaxBpmField::getValue() { return owner->getMaxBpm(); }

}  // namespace gridlark
