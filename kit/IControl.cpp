/*
 * Holds a control's normalised value and carries changes both ways between the window and the
 * plug-in. User input changes mValue and calls SetDirty(true), which clamps it, passes it to the
 * bound parameter and refreshes the linked display controls. Values from the plug-in use
 * SetDirty(false), so they are not sent back. IGraphics calls SetClean after drawing to end the
 * cycle, and mRedraw holds it open for one more draw.
 */
#include "kit/IControl.h"

#include "kit/IGraphics.h"
#include "kit/IParam.h"
#include "kit/IPlugBase.h"
#include "kit/ITextControl.h"

#include <algorithm>
#include <string>

IControl::IControl(IPlugBase* plug, const IRect& rect, int paramIdx, const IChannelBlend& blend)
    : mPlug(plug), mRECT(rect), mTargetRECT(rect), mParamIdx(paramIdx), mBlend(blend) {}

IControl::~IControl() = default;

IGraphics* IControl::GetGUI() const { return mPlug ? mPlug->GetGUI() : nullptr; }

void IControl::OnMouseDown(int, int, const IMouseMod& mod) {
  // Prompts start out disabled, so this does nothing until DisablePrompt(false) is called and a
  // parameter is bound.
  if (mod.R) PromptUserInput();
}

void IControl::OnMouseDblClick(int, int, const IMouseMod&) {
  if (mDefaultValue < 0.0) return;
  mValue = mDefaultValue;
  SetDirty(true);
}

void IControl::OnMouseWheel(int, int, const IMouseMod& mod, int notches) {
  const double step = (mod.C || mod.S) ? 0.001 : 0.01;
  // May leave the range; SetDirty clamps before pushing: 0.995 plus one notch of 0.01 ends at 1.0
  // with the default limits.
  mValue += notches * step;
  SetDirty(true);
}

void IControl::SetValueFromPlug(double value) {
  // A negative default means no value has come yet. The first one fills both fields and so returns
  // at the next line, without a dirty mark.
  if (mDefaultValue < 0.0) mValue = mDefaultValue = value;
  if (value == mValue) return;
  mValue = value;
  SetDirty(false);
  mRedraw = true;
}

void IControl::Hide(bool hide) {
  mHide = hide;
  mRedraw = true;
  SetDirty(false);
}

void IControl::GrayOut(bool gray) {
  mGrayed = gray;
  mBlend.mWeight = gray ? kGrayedWeight : 1.0f;
  SetDirty(false);
}

namespace {

// The host's display text of a parameter, a blank and its label, each part
// limited to the kit's label size.
std::string ValueDisplayText(const IParam& param) {
  char display[IParam::kDisplaySize] = "";
  param.GetDisplayForHost(display);
  char label[IParam::kDisplaySize] = "";
  kit::CopyText(label, param.GetLabelForHost());
  return std::string(display) + " " + label;
}

}  // namespace

void IControl::SetDirty(bool pushParamToPlug) {
  mValue = mValue < mClampLo ? mClampLo : std::min(mValue, mClampHi);
  mDirty = true;
  if (!pushParamToPlug || !mPlug || mParamIdx < 0) return;
  mPlug->SetParameterFromGUI(mParamIdx, mValue);
  const IParam* param = mPlug->GetParam(mParamIdx);
  if (!param) return;
  // Read after the push, so that the text shows the value the parameter now has.
  if (mValDisplayControl) mValDisplayControl->SetTextFromPlug(ValueDisplayText(*param).c_str());
  if (mNameDisplayControl) mNameDisplayControl->SetTextFromPlug(param->GetNameForHost().c_str());
}

void IControl::SetClean() {
  // With mRedraw set, the first call leaves the control dirty and only the second clears it.
  mDirty = mRedraw;
  mRedraw = false;
}

void IControl::SetAuxParamValueFromPlug(int auxIndex, double value) {
  AuxParam* aux = GetAuxParam(auxIndex);
  if (!aux || aux->mValue == value) return;
  aux->mValue = value;
  SetDirty(false);
  mRedraw = true;
}

void IControl::SetValueFromUserInput(double value) {
  if (value == mValue) return;
  mValue = value;
  SetDirty(true);
  mRedraw = true;
}

void IControl::PromptUserInput() {
  if (mParamIdx < 0 || mDisablePrompt || !mPlug) return;
  IParam* param = mPlug->GetParam(mParamIdx);
  if (!param) return;
  // Only the rectangle is chosen here; IGraphics::PromptUserInput decides by parameter type
  // between menu and text entry.
  if (param->GetNDisplayTexts() > 0) {
    if (IGraphics* gui = GetGUI()) gui->PromptUserInput(this, param, &mRECT);
  } else {
    const int cx = static_cast<int>(mRECT.MW());
    const int cy = static_cast<int>(mRECT.MH());
    IRect entry(cx - 15, cy - 8, cx + 15, cy + 8);
    if (IGraphics* gui = GetGUI()) gui->PromptUserInput(this, param, &entry);
  }
  mRedraw = true;
}

void IControl::PromptUserInput(IRect* textRect) {
  if (mParamIdx < 0 || mDisablePrompt || !mPlug) return;
  IParam* param = mPlug->GetParam(mParamIdx);
  if (!param) return;
  if (IGraphics* gui = GetGUI()) gui->PromptUserInput(this, param, textRect);
  mRedraw = true;
}

void IControl::AddAuxParam(int paramIdx) { mAuxParams.push_back(AuxParam{0.0, paramIdx}); }

int IControl::AuxParamIdx(int paramIdx) const {
  for (int i = 0; i < NAuxParams(); ++i) {
    if (mAuxParams[static_cast<std::size_t>(i)].mParamIdx == paramIdx) return i;
  }
  return -1;
}

IControl::AuxParam* IControl::GetAuxParam(int index) {
  // The pointer is good only until AddAuxParam next grows the vector.
  return (index >= 0 && index < NAuxParams()) ? &mAuxParams[static_cast<std::size_t>(index)] : nullptr;
}

void IControl::SetAllAuxParamsFromGUI() {
  if (!mPlug) return;
  // Auxiliary values go out as stored; SetDirty clamps and pushes only mValue.
  for (const AuxParam& aux : mAuxParams) mPlug->SetParameterFromGUI(aux.mParamIdx, aux.mValue);
}
