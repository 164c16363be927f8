// The single-line EDIT control: text, selection, length limit and typing.
// It paints only its background, in the brush its parent gives it through
// WM_CTLCOLOREDIT; text is not rendered.
#include <algorithm>
#include <cctype>

#include "platform/win32/Win32State.h"

namespace win32sim {

namespace {

constexpr size_t largestLimit = 0x7FFFFFFE;

struct EditSnapshot {
  bool exists = false;
  DWORD style = 0;
  HWND parent = nullptr;
  LONG_PTR id = 0;
};

EditSnapshot snapshotOf(HWND hwnd) {
  Guard guard;
  auto window = findWindow(hwnd);
  if (!window || !window->edit) return {};
  return EditSnapshot{true, window->style, window->parent, window->id};
}

void notifyParent(HWND hwnd, const EditSnapshot& edit, WORD code) {
  if (edit.parent && IsWindow(edit.parent)) {
    SendMessageA(edit.parent, WM_COMMAND, MAKEWPARAM(edit.id, code), reinterpret_cast<LPARAM>(hwnd));
  }
}

void replaceSelection(EditState& edit, const std::u16string& text) {
  const size_t start = std::min(edit.selectionStart, edit.selectionEnd);
  const size_t end = std::max(edit.selectionStart, edit.selectionEnd);
  edit.text.replace(start, end - start, text);
  edit.selectionStart = edit.selectionEnd = start + text.size();
}

// How much of `text` fits in place of the selection under the length limit.
size_t roomFor(const EditState& edit) {
  const size_t selected =
      std::max(edit.selectionStart, edit.selectionEnd) - std::min(edit.selectionStart, edit.selectionEnd);
  const size_t remaining = edit.text.size() - selected;
  return remaining >= edit.limit ? 0 : edit.limit - remaining;
}

char16_t applyCase(char16_t c, DWORD style) {
  if (c >= 0x80) return c;
  if (style & ES_UPPERCASE) return static_cast<char16_t>(std::toupper(c));
  if (style & ES_LOWERCASE) return static_cast<char16_t>(std::tolower(c));
  return c;
}

enum class Change { None, Changed, Full };

// A character is one UTF-16 code unit, as WM_CHAR brings it to a Unicode window.
Change typeCharacter(HWND hwnd, char16_t c) {
  Guard guard;
  auto window = findWindow(hwnd);
  if (!window || !window->edit || (window->style & ES_READONLY)) return Change::None;
  EditState& edit = *window->edit;
  if (c == 1) {  // Ctrl+A
    edit.selectionStart = 0;
    edit.selectionEnd = edit.text.size();
    return Change::None;
  }
  if (c == '\b') {
    if (edit.selectionStart == edit.selectionEnd) {
      if (edit.selectionStart == 0) return Change::None;
      edit.selectionStart -= 1;
    }
    replaceSelection(edit, u"");
    return Change::Changed;
  }
  if (c < 32 || c == 127) return Change::None;
  if ((window->style & ES_NUMBER) && !(c >= '0' && c <= '9')) return Change::None;
  if (roomFor(edit) == 0) return Change::Full;
  replaceSelection(edit, std::u16string(1, applyCase(c, window->style)));
  return Change::Changed;
}

Change pressKey(HWND hwnd, WPARAM key) {
  Guard guard;
  auto window = findWindow(hwnd);
  if (!window || !window->edit) return Change::None;
  EditState& edit = *window->edit;
  const size_t caret = edit.selectionEnd;
  switch (key) {
    case VK_LEFT:
      edit.selectionStart = edit.selectionEnd = caret > 0 ? caret - 1 : 0;
      return Change::None;
    case VK_RIGHT:
      edit.selectionStart = edit.selectionEnd = std::min(caret + 1, edit.text.size());
      return Change::None;
    case VK_HOME:
      edit.selectionStart = edit.selectionEnd = 0;
      return Change::None;
    case VK_END:
      edit.selectionStart = edit.selectionEnd = edit.text.size();
      return Change::None;
    case VK_DELETE:
      if (window->style & ES_READONLY) return Change::None;
      if (edit.selectionStart == edit.selectionEnd) {
        if (edit.selectionEnd >= edit.text.size()) return Change::None;
        edit.selectionEnd += 1;
      }
      replaceSelection(edit, u"");
      return Change::Changed;
    default:
      return Change::None;
  }
}

void setSelection(EditState& edit, WPARAM startParam, LPARAM endParam) {
  const auto start = static_cast<long long>(static_cast<int>(startParam));
  const auto end = static_cast<long long>(static_cast<int>(endParam));
  const auto length = static_cast<long long>(edit.text.size());
  if (start == -1) {  // deselect, keeping the caret
    edit.selectionStart = edit.selectionEnd;
    return;
  }
  auto clampTo = [length](long long v) { return static_cast<size_t>(v < 0 || v > length ? length : v); };
  edit.selectionStart = clampTo(start);
  edit.selectionEnd = clampTo(end);
  if (edit.selectionStart > edit.selectionEnd) std::swap(edit.selectionStart, edit.selectionEnd);
}

void paint(HWND hwnd, const EditSnapshot& snapshot) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  LRESULT brush = 0;
  if (snapshot.parent)
    brush =
        SendMessageA(snapshot.parent, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd));
  if (!brush) brush = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, reinterpret_cast<HBRUSH>(brush));
  EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT CALLBACK editWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const EditSnapshot snapshot = snapshotOf(hwnd);
  if (!snapshot.exists) return DefWindowProcA(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_SETTEXT: {
      {
        Guard guard;
        auto window = findWindow(hwnd);
        window->edit->text = wideFromUtf8(callerTextToUtf8(lParam));
        window->edit->selectionStart = window->edit->selectionEnd = 0;
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      notifyParent(hwnd, snapshot, EN_UPDATE);
      notifyParent(hwnd, snapshot, EN_CHANGE);
      return TRUE;
    }
    case WM_GETTEXT: {
      Guard guard;
      const std::u16string& text = findWindow(hwnd)->edit->text;
      if (textMessageIsWide()) return copyToWideBuffer(text, reinterpret_cast<char16_t*>(lParam), static_cast<int>(wParam));
      return copyToCallerText(utf8FromWide(text.data(), text.size()), lParam, static_cast<int>(wParam));
    }
    case WM_GETTEXTLENGTH: {
      Guard guard;
      const std::u16string& text = findWindow(hwnd)->edit->text;
      return static_cast<LRESULT>(textMessageIsWide() ? text.size() : callerTextLength(utf8FromWide(text.data(), text.size())));
    }
    case EM_SETSEL: {
      Guard guard;
      setSelection(*findWindow(hwnd)->edit, wParam, lParam);
      return 0;
    }
    case EM_GETSEL: {
      Guard guard;
      const EditState& edit = *findWindow(hwnd)->edit;
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(edit.selectionStart);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(edit.selectionEnd);
      if (edit.selectionStart > 0xFFFF || edit.selectionEnd > 0xFFFF) return -1;
      return MAKELRESULT(edit.selectionStart, edit.selectionEnd);
    }
    case EM_LIMITTEXT: {
      // The limit binds typing only; text already there stays.
      Guard guard;
      findWindow(hwnd)->edit->limit = wParam == 0 ? largestLimit : std::min<size_t>(wParam, largestLimit);
      return 0;
    }
    case EM_GETLIMITTEXT: {
      Guard guard;
      return static_cast<LRESULT>(findWindow(hwnd)->edit->limit);
    }
    case EM_REPLACESEL: {
      {
        Guard guard;
        EditState& edit = *findWindow(hwnd)->edit;
        std::u16string text = wideFromUtf8(callerTextToUtf8(lParam));
        text.resize(std::min(text.size(), roomFor(edit)));
        replaceSelection(edit, text);
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      notifyParent(hwnd, snapshot, EN_UPDATE);
      notifyParent(hwnd, snapshot, EN_CHANGE);
      return 0;
    }
    case WM_CHAR: {
      const Change change = typeCharacter(hwnd, static_cast<char16_t>(wParam));
      if (change == Change::Full) notifyParent(hwnd, snapshot, EN_MAXTEXT);
      if (change == Change::Changed) {
        InvalidateRect(hwnd, nullptr, TRUE);
        notifyParent(hwnd, snapshot, EN_UPDATE);
        notifyParent(hwnd, snapshot, EN_CHANGE);
      }
      return 0;
    }
    case WM_KEYDOWN: {
      if (pressKey(hwnd, wParam) == Change::Changed) {
        InvalidateRect(hwnd, nullptr, TRUE);
        notifyParent(hwnd, snapshot, EN_UPDATE);
        notifyParent(hwnd, snapshot, EN_CHANGE);
      }
      return 0;
    }
    case WM_SETFONT: {
      {
        Guard guard;
        findWindow(hwnd)->edit->font = reinterpret_cast<HFONT>(wParam);
      }
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_GETFONT: {
      Guard guard;
      return reinterpret_cast<LRESULT>(findWindow(hwnd)->edit->font);
    }
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFOCUS:
      notifyParent(hwnd, snapshot, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      notifyParent(hwnd, snapshot, EN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEWHEEL:
      return 0;  // a single-line edit keeps the wheel to itself, as on Windows
    case WM_PAINT:
      paint(hwnd, snapshot);
      return 0;
    default:
      return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

}  // namespace win32sim
