#include "kit/IGraphics.h"

#include "kit/IControl.h"
#include "kit/IParam.h"
#include "kit/IPlugBase.h"
#include "kit/IPopupMenu.h"
#include "platform/lice/lice.h"

#include <cstring>

namespace {

PluginLock* LockOf(IPlugBase* plug) { return plug ? &plug->GetLock() : nullptr; }

// Whether the update rectangle covers all of the control that lies inside the
// surface, so that drawing it there repainted the whole control.
bool CoversVisiblePart(const IRect& update, const IRect& control, int width, int height) {
  IRect visible = control.Intersect(IRect(0, 0, width, height));
  if (visible.Empty()) visible = control;
  return update.L <= visible.L && update.T <= visible.T && update.R >= visible.R && update.B >= visible.B;
}

}  // namespace

IGraphics::IGraphics(IPlugBase* plug, int width, int height, int fps)
    : mPlug(plug), mWidth(width), mHeight(height), mFPS(fps > 0 ? fps : 25) {}

IGraphics::~IGraphics() {
  mKeyCatcher.reset();
  for (IControl* control : TakeControls()) delete control;
}

void IGraphics::PrepDraw() {
  mDrawBitmap = std::make_unique<LICE_SysBitmap>(mWidth, mHeight);
  mTmpBitmap = std::make_unique<LICE_MemBitmap>();
}

LICE_IBitmap* IGraphics::GetDrawBitmap() const { return mDrawBitmap.get(); }

int IGraphics::AttachControl(IControl* control) {
  PluginLockGuard guard(LockOf(mPlug));
  mControls.push_back(control);
  return NControls() - 1;
}

void IGraphics::AttachKeyCatcher(IControl* control) { mKeyCatcher.reset(control); }

IControl* IGraphics::GetControl(int idx) const {
  return (idx >= 0 && idx < NControls()) ? mControls[static_cast<std::size_t>(idx)] : nullptr;
}

void IGraphics::SetAllControlsDirty() {
  for (IControl* control : mControls) control->SetDirty(false);
}

void IGraphics::SetParameterFromPlug(int paramIdx, double value, bool normalized) {
  PluginLockGuard guard(LockOf(mPlug));
  if (!normalized) {
    const IParam* param = mPlug ? mPlug->GetParam(paramIdx) : nullptr;
    if (!param) return;
    value = param->GetNormalized(value);
  }
  for (IControl* control : mControls) {
    if (control->ParamIdx() == paramIdx) control->SetValueFromPlug(value);
    const int aux = control->AuxParamIdx(paramIdx);
    if (aux >= 0) control->SetAuxParamValueFromPlug(aux, value);
  }
}

void IGraphics::PromptUserInput(IControl* control, IParam* param, IRect* textRect) {
  if (!control || !param || !textRect) return;
  const int nDisplayTexts = param->GetNDisplayTexts();
  if (param->Type() == IParam::kEnum || (param->Type() == IParam::kBool && nDisplayTexts > 0)) {
    char current[IParam::kDisplaySize] = "";
    param->GetDisplayForHost(current);
    IPopupMenu menu;
    for (int i = 0; i < nDisplayTexts; ++i) {
      const char* text = param->GetDisplayTextAt(i);
      IPopupMenuItem* item = menu.AddItem(text);
      item->SetChecked(std::strcmp(text, current) == 0);
    }
    if (CreateIPopupMenu(&menu, *textRect)) {
      control->SetValueFromUserInput(param->GetNormalized(static_cast<double>(menu.GetChosenItemIdx())));
    }
  } else {
    char current[IParam::kDisplaySize] = "";
    param->GetDisplayForHost(current);
    CreateTextEntry(control, control->GetText(), *textRect, current, param);
  }
}

std::vector<IControl*> IGraphics::TakeControls() {
  PluginLockGuard guard(LockOf(mPlug));
  std::vector<IControl*> old;
  old.swap(mControls);
  return old;
}

std::vector<IControl*> IGraphics::Resize(int w, int h, bool deleteControls) {
  mWidth = w;
  mHeight = h;
  ReleaseMouseCapture();
  // The remembered indices name controls of the old list.
  mMouseOver = -1;
  std::vector<IControl*> old = TakeControls();
  if (deleteControls) {
    for (IControl* control : old) delete control;
    old.clear();
  }
  // A rebuild at the size the window has (every load lays the window out
  // anew) keeps its bitmap: every control is drawn into it again, and a new
  // one, megabytes for a large window, would be cleared for nothing.
  if (!mDrawBitmap || mDrawBitmap->getWidth() != w || mDrawBitmap->getHeight() != h) {
    mDrawBitmap.reset();
    mTmpBitmap.reset();
    PrepDraw();
  }
  if (mPlug) mPlug->ResizeGraphics(w, h);
  return old;
}

bool IGraphics::IsDirty(IRect& rect) {
  if (mPlug) mPlug->OnGUITick(rect);
  bool dirty = false;
  for (IControl* control : mControls) {
    if (!control->IsDirty()) continue;
    // No repaint rectangle can ever reach a control without area (a bitmap
    // control whose image is missing has a rectangle of no width anywhere).
    if (control->GetRECT().W() <= 0 || control->GetRECT().H() <= 0) {
      control->SetClean();
      continue;
    }
    rect = rect.Union(control->GetRECT());
    dirty = true;
  }
  if (dirty) {
    mIdleTicks = 0;
  } else if (++mIdleTicks > 20) {
    for (IControl* control : mControls) control->OnGUIIdle();
    mIdleTicks = 0;
  }
  return dirty;
}

bool IGraphics::Draw(const IRect& rect) {
  if (mControls.empty()) return true;
  mDrawRECT = rect;
  for (IControl* control : mControls) {
    const IRect& area = control->GetRECT();
    if (!rect.Intersects(area)) continue;
    if (!control->IsHidden()) control->Draw(this);
    // A control only partly inside this repaint keeps its redraw request.
    if (CoversVisiblePart(rect, area, mWidth, mHeight)) control->SetClean();
  }
  return DrawScreen(rect);
}

bool IGraphics::MeasureIText(IText& text, const char* str, IRect& destRect) {
  return DrawIText(text, str, destRect, true);
}
