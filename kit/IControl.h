// The base of every element of the plug-in window: a rectangle, an optional
// parameter binding, a normalised value, a text style and the dirty, hidden
// and grayed state that the graphics surface reads when it routes input and
// redraws.
#pragma once

#include "kit/IChannelBlend.h"
#include "kit/IMouseMod.h"
#include "kit/IRect.h"
#include "kit/IText.h"

#include <vector>

class IGraphics;
class IPlugBase;
class ITextControl;

class IControl {
 public:
  struct AuxParam {
    double mValue = 0.0;
    int mParamIdx = -1;
  };

  IControl(IPlugBase* plug, const IRect& rect, int paramIdx = -1, const IChannelBlend& blend = IChannelBlend());
  virtual ~IControl();
  IControl(const IControl&) = delete;
  IControl& operator=(const IControl&) = delete;

  // Right button: prompts for the bound parameter's value.
  virtual void OnMouseDown(int x, int y, const IMouseMod& mod);
  virtual void OnMouseUp(int, int, const IMouseMod&) {}
  virtual void OnMouseDrag(int, int, int, int, const IMouseMod&) {}
  // Back to the default value, once the control has one.
  virtual void OnMouseDblClick(int x, int y, const IMouseMod& mod);
  // 0.01 per notch, or 0.001 with Ctrl or Shift held.
  virtual void OnMouseWheel(int x, int y, const IMouseMod& mod, int notches);
  virtual bool OnKeyDown(int, int, int, int) { return false; }
  virtual void OnMouseOver(int, int, const IMouseMod&) {}
  virtual void OnMouseOut() {}
  virtual void OnFileDropped(const char*) {}
  virtual bool Draw(IGraphics* graphics) = 0;
  // The first value a control receives also becomes its default.
  virtual void SetValueFromPlug(double value);
  // A text entry without a parameter hands its text here.
  virtual void OnTextEntered(const char*) {}
  virtual void Hide(bool hide);
  virtual void GrayOut(bool gray);
  virtual bool IsHit(int x, int y) { return mTargetRECT.Contains(x, y); }
  // Clamps the value and marks the control for redrawing; with
  // pushParamToPlug the bound parameter takes the value (and the host hears
  // of it).
  virtual void SetDirty(bool pushParamToPlug = true);
  // Stays dirty for one more tick when a redraw was asked for meanwhile.
  virtual void SetClean();
  virtual bool IsDirty() { return mDirty; }
  virtual void OnGUIIdle() {}
  virtual void SetAuxParamValueFromPlug(int auxIndex, double value);

  void SetValueFromUserInput(double value);
  // Opens the value prompt over the control: a menu of the parameter's
  // display texts, or a text entry 30 x 16 pixels around the centre.
  void PromptUserInput();
  void PromptUserInput(IRect* textRect);

  void AddAuxParam(int paramIdx);
  int AuxParamIdx(int paramIdx) const;
  AuxParam* GetAuxParam(int index);
  int NAuxParams() const { return static_cast<int>(mAuxParams.size()); }
  void SetAllAuxParamsFromGUI();

  IPlugBase* GetPlug() const { return mPlug; }
  IGraphics* GetGUI() const;
  const IRect& GetRECT() const { return mRECT; }
  void SetRECT(const IRect& rect) { mRECT = rect; }
  const IRect& GetTargetRECT() const { return mTargetRECT; }
  void SetTargetRECT(const IRect& rect) { mTargetRECT = rect; }
  int ParamIdx() const { return mParamIdx; }
  double GetValue() const { return mValue; }
  void SetValue(double value) { mValue = value; }
  double GetDefaultValue() const { return mDefaultValue; }
  void SetDefaultValue(double value) { mDefaultValue = value; }
  void Clamp(double lo, double hi) {
    mClampLo = lo;
    mClampHi = hi;
    mClamped = true;
  }
  bool IsHidden() const { return mHide; }
  bool IsGrayed() const { return mGrayed; }
  const IChannelBlend& GetBlend() const { return mBlend; }
  IText& GetText() { return mText; }
  void SetText(const IText& text) { mText = text; }
  const char* GetTooltip() const { return mTooltip; }
  // The text stays owned by the caller and must outlive its use here.
  void SetTooltip(const char* tooltip) { mTooltip = tooltip; }
  void SetValDisplayControl(ITextControl* control) { mValDisplayControl = control; }
  void SetNameDisplayControl(ITextControl* control) { mNameDisplayControl = control; }
  bool GetMOWhenGrayed() const { return mMOWhenGrayed; }
  void SetMOWhenGrayed(bool allow) { mMOWhenGrayed = allow; }
  bool GetDblAsSingleClick() const { return mDblAsSingleClick; }
  void SetDblAsSingleClick(bool single) { mDblAsSingleClick = single; }
  bool IsPromptDisabled() const { return mDisablePrompt; }
  void DisablePrompt(bool disable) { mDisablePrompt = disable; }
  int GetTextEntryLength() const { return mTextEntryLength; }
  void SetTextEntryLength(int length) { mTextEntryLength = length; }

 protected:
  int mTextEntryLength = 7;
  IText mText;
  IPlugBase* mPlug;
  IRect mRECT;
  IRect mTargetRECT;
  int mParamIdx;
  std::vector<AuxParam> mAuxParams;
  double mValue = 0.0;
  double mDefaultValue = -1.0;
  double mClampLo = 0.0;
  double mClampHi = 1.0;
  bool mDirty = true;
  bool mHide = false;
  bool mGrayed = false;
  bool mRedraw = false;
  bool mDisablePrompt = true;
  bool mClamped = false;
  bool mDblAsSingleClick = false;
  bool mMOWhenGrayed = false;
  IChannelBlend mBlend;
  ITextControl* mValDisplayControl = nullptr;
  ITextControl* mNameDisplayControl = nullptr;
  const char* mTooltip = nullptr;
};
