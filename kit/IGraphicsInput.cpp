// Routing of mouse and key events to the controls of the graphics surface.
#include "kit/IControl.h"
#include "kit/IGraphics.h"
#include "kit/IPlugBase.h"

// While a control holds the capture it is the answer wherever the pointer is, which lets a drag
// leave the control's area. Otherwise the search runs from the last control to the first, so the
// later of two overlapping controls wins. The result is -1 when nothing is hit.
int IGraphics::GetMouseControlIdx(int x, int y, bool mouseOver) {
  if (mMouseCapture >= 0 && mMouseCapture < NControls()) return mMouseCapture;
  for (int i = NControls() - 1; i >= 0; --i) {
    IControl* control = mControls[static_cast<std::size_t>(i)];
    if (control->IsHidden()) continue;
    if (control->IsGrayed() && !(mouseOver && control->GetMOWhenGrayed())) continue;
    if (control->IsHit(x, y)) return i;
  }
  return -1;
}

void IGraphics::BeginParamEdit(int controlIdx) {
  const int paramIdx = mControls[static_cast<std::size_t>(controlIdx)]->ParamIdx();
  // A control without a parameter opens no edit, and mEditParamIdx stays as it was, so the
  // matching EndParamEdit has nothing to report.
  if (paramIdx < 0 || !mPlug) return;
  mPlug->BeginInformHostOfParamChange(paramIdx);
  mEditParamIdx = paramIdx;
}

void IGraphics::EndParamEdit() {
  if (mEditParamIdx < 0) return;
  const int paramIdx = mEditParamIdx;
  // Cleared before the host is called, so a second call, even one made from within the first, does
  // not end the same edit twice.
  mEditParamIdx = -1;
  if (mPlug) mPlug->EndInformHostOfParamChange(paramIdx);
}

void IGraphics::ReleaseMouseCapture() {
  mMouseCapture = mMouseX = mMouseY = -1;
}

void IGraphics::OnMouseDown(int x, int y, const IMouseMod& mod) {
  ReleaseMouseCapture();
  // A press whose release never arrived must not leave its edit open.
  EndParamEdit();
  const int idx = GetMouseControlIdx(x, y);
  if (idx < 0) return;
  mMouseCapture = idx;
  mMouseX = x;
  mMouseY = y;
  BeginParamEdit(idx);
  mControls[static_cast<std::size_t>(idx)]->OnMouseDown(x, y, mod);
}

void IGraphics::OnMouseUp(int x, int y, const IMouseMod& mod) {
  // The target must be looked up before the capture is released, since the pointer may already be
  // outside the pressed control.
  const int idx = GetMouseControlIdx(x, y);
  ReleaseMouseCapture();
  if (idx >= 0) mControls[static_cast<std::size_t>(idx)]->OnMouseUp(x, y, mod);
  // Comes last so that a value the control sets on release still falls within the host's edit.
  EndParamEdit();
}

void IGraphics::OnMouseDrag(int x, int y, const IMouseMod& mod) {
  if (mMouseCapture < 0 || mMouseCapture >= NControls()) return;
  if (x == mMouseX && y == mMouseY) return;
  // Movement is counted from the previous event, not from the press: going from (100, 50) to (100,
  // 47) gives dX 0 and dY -3. The new position is stored before the control runs.
  const int dX = x - mMouseX;
  const int dY = y - mMouseY;
  mMouseX = x;
  mMouseY = y;
  mControls[static_cast<std::size_t>(mMouseCapture)]->OnMouseDrag(x, y, dX, dY, mod);
}

// True means the double click was taken as a press and a release is expected; the window then
// captures the mouse.
bool IGraphics::OnMouseDblClick(int x, int y, const IMouseMod& mod) {
  ReleaseMouseCapture();
  EndParamEdit();
  const int idx = GetMouseControlIdx(x, y);
  if (idx < 0) return false;
  IControl* control = mControls[static_cast<std::size_t>(idx)];
  if (control->GetDblAsSingleClick()) {
    mMouseCapture = idx;
    mMouseX = x;
    mMouseY = y;
    // Taken as a press, so the release that follows ends an edit begun here.
    BeginParamEdit(idx);
    control->OnMouseDown(x, y, mod);
    return true;
  }
  control->OnMouseDblClick(x, y, mod);
  return false;
}

void IGraphics::OnMouseWheel(int x, int y, const IMouseMod& mod, int notches) {
  const int idx = GetMouseControlIdx(x, y);
  if (idx >= 0) mControls[static_cast<std::size_t>(idx)]->OnMouseWheel(x, y, mod, notches);
}

bool IGraphics::OnMouseOver(int x, int y, const IMouseMod& mod) {
  if (!mHandleMouseOver) return false;
  const int idx = GetMouseControlIdx(x, y, true);
  if (idx < 0) return mHandleMouseOver;
  mMouseX = x;
  mMouseY = y;
  mControls[static_cast<std::size_t>(idx)]->OnMouseOver(x, y, mod);
  // The newly entered control hears of the pointer first, then the one it left. The range check
  // covers a control list that has become shorter since.
  if (mMouseOver >= 0 && mMouseOver != idx && mMouseOver < NControls()) {
    mControls[static_cast<std::size_t>(mMouseOver)]->OnMouseOut();
  }
  mMouseOver = idx;
  return mHandleMouseOver;
}

void IGraphics::OnMouseOut() {
  for (IControl* control : mControls) control->OnMouseOut();
  mMouseOver = -1;
}

void IGraphics::OnDrop(const char* path, int x, int y) {
  const int idx = GetMouseControlIdx(x, y);
  if (idx >= 0) mControls[static_cast<std::size_t>(idx)]->OnFileDropped(path);
}

bool IGraphics::OnKeyDown(int x, int y, int key, int keyData) {
  const int idx = GetMouseControlIdx(x, y);
  // Control 0 is passed over here, so its keys go to the key catcher, as do keys that the control
  // under the pointer declines.
  if (idx > 0 && mControls[static_cast<std::size_t>(idx)]->OnKeyDown(x, y, key, keyData)) return true;
  return mKeyCatcher ? mKeyCatcher->OnKeyDown(x, y, key, keyData) : false;
}
