// Text entry over a control: an EDIT child of the plug-in window whose typing
// is filtered by the parameter's type and whose text is applied, or dropped,
// on the timer tick after Enter, a click elsewhere or the loss of focus.
#include "kit/IControl.h"
#include "kit/IGraphicsWin.h"
#include "kit/IParam.h"
#include "kit/WideText.h"

#include <cstdlib>

namespace {

bool AcceptsCharacter(const IParam& param, WPARAM c) {
  if (c == VK_BACK) return true;
  if ((c >= '0' && c <= '9') || c == '+' || c == '-') return true;
  return c == '.' && param.Type() == IParam::kDouble;
}

DWORD AlignmentStyle(int align) {
  switch (align) {
    case IText::kAlignNear:
      return ES_AUTOHSCROLL;
    case IText::kAlignCenter:
      return ES_CENTER;
    default:
      return ES_RIGHT;
  }
}

}  // namespace

void IGraphicsWin::CreateTextEntry(IControl* control, const IText& text, const IRect& rect, const char* str,
                                   IParam* param) {
  if (!control || mParamEditWnd || !mPlugWnd) return;
  mParamEditWnd = CreateWindowExW(0, WideFromUtf8("EDIT").c_str(), WideFromUtf8(str ? str : "").c_str(),
                                  WS_CHILD | WS_VISIBLE | AlignmentStyle(text.mAlign), rect.L, rect.T, rect.W() + 1,
                                  rect.H() + 1, mPlugWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditControlId)),
                                  mHInstance, nullptr);
  if (!mParamEditWnd) return;
  mEditFont = CreateFontA(text.mSize, 0, 0, 0, text.mStyle == IText::kStyleBold ? FW_BOLD : FW_NORMAL,
                          text.mStyle == IText::kStyleItalic ? TRUE : FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, text.mFont);
  SendMessage(mParamEditWnd, WM_SETFONT, reinterpret_cast<WPARAM>(mEditFont), 0);
  SendMessage(mParamEditWnd, EM_SETSEL, 0, -1);
  SendMessage(mParamEditWnd, EM_LIMITTEXT, static_cast<WPARAM>(control->GetTextEntryLength()), 0);
  mEdControl = control;
  mEdParam = param;
  // Subclassed before it takes the focus, so that the entry knows it is focused.
  // The wide form keeps the edit a Unicode window, whose typing and text stay UTF-16.
  mDefEditProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(mParamEditWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ParamEditProc)));
  SetFocus(mParamEditWnd);
}

void IGraphicsWin::ApplyTextEntry() {
  const std::string entered = EnteredText();
  const char* text = entered.c_str();
  if (!mEdControl) return;
  if (!mEdParam) {
    mEdControl->OnTextEntered(text);
    return;
  }
  double value = 0.0;
  int mapped = 0;
  const IParam::ParamType type = mEdParam->Type();
  if ((type == IParam::kBool || type == IParam::kEnum) && mEdParam->MapDisplayText(text, &mapped)) {
    value = mapped;
  } else {
    // Only digits and signs can be typed for these types, so a text that no
    // display text names is read as the number it shows (0 for no number).
    value = std::atof(text);
    if (type != IParam::kBool && type != IParam::kEnum && mEdParam->NegatesDisplay()) value = -value;
  }
  mEdControl->SetValueFromUserInput(mEdParam->GetNormalized(value));
}

std::string IGraphicsWin::EnteredText() const {
  WideString wide(static_cast<size_t>(GetWindowTextLengthW(mParamEditWnd)) + 1, WCHAR{});
  const int length = GetWindowTextW(mParamEditWnd, wide.data(), static_cast<int>(wide.size()));
  return Utf8FromWide(wide.data(), static_cast<size_t>(length > 0 ? length : 0));
}

void IGraphicsWin::EndTextEntry() {
  if (!mParamEditWnd) return;
  HWND edit = mParamEditWnd;
  SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mDefEditProc));
  mParamEditWnd = nullptr;
  mEdControl = nullptr;
  mEdParam = nullptr;
  mDefEditProc = nullptr;
  mParamEditMsg = kNone;
  // The keys go back to the window the user was typing in, as Windows would
  // send them there anyway: the next key acts on the grid again.
  if (GetFocus() == edit && mPlugWnd) SetFocus(mPlugWnd);
  DestroyWindow(edit);
  if (mEditFont) DeleteObject(mEditFont);
  mEditFont = nullptr;
}

LRESULT CALLBACK IGraphicsWin::ParamEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<IGraphicsWin*>(GetWindowLongPtr(GetParent(hwnd), GWLP_USERDATA));
  if (!self || hwnd != self->mParamEditWnd) return DefWindowProcW(hwnd, msg, wParam, lParam);
  return self->HandleEditMessage(hwnd, msg, wParam, lParam);
}

LRESULT IGraphicsWin::HandleEditMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  HideTooltip();
  switch (msg) {
    case WM_SETFOCUS:
      mParamEditMsg = kEditing;
      break;
    case WM_KILLFOCUS:
      if (mParamEditMsg != kCommit) mParamEditMsg = kCancel;
      break;
    case WM_GETDLGCODE:
      if (!mEdParam) {
        LRESULT code = CallWindowProcW(mDefEditProc, hwnd, msg, wParam, lParam);
        const MSG* checked = reinterpret_cast<const MSG*>(lParam);
        if (checked && checked->message == WM_KEYDOWN && checked->wParam == VK_RETURN) code |= DLGC_WANTALLKEYS;
        return code;
      }
      break;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        mParamEditMsg = kCommit;
        return 0;
      }
      break;
    case WM_CHAR:
      if (mEdParam && !AcceptsCharacter(*mEdParam, wParam)) return 0;
      break;
    case WM_COMMAND:
      if (HIWORD(wParam) == 1) {
        mParamEditMsg = kCommit;
        return 0;
      }
      break;
    default:
      break;
  }
  return CallWindowProcW(mDefEditProc, hwnd, msg, wParam, lParam);
}
