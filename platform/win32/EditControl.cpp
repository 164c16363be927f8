// The single-line EDIT control: text, selection, length limit and typing,
// one level of undo, the clipboard's cut, copy and paste, and the context
// menu Windows gives it. It paints only its background, in the brush its
// parent gives it through WM_CTLCOLOREDIT; text is not rendered.
#include <algorithm>
#include <cctype>

#include "platform/win32/Win32State.h"

namespace win32sim {

namespace {

constexpr size_t largestLimit = 0x7FFFFFFE;

// The clipboard's text, which the edit controls of every window share, as
// the system's clipboard; empty at the start, as on a fresh desktop.
struct Clipboard {
  std::u16string text;
  bool holdsText = false;
};

Clipboard& clipboard() {
  static auto* shared = new Clipboard;  // outlives the teardown of every module
  return *shared;
}

// What is needed to notify the parent, copied under the Guard so that messages can be sent after
// it is released. exists stays false for an unknown window or one without edit state.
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
    // The parent's handler runs inside this call and may send messages back to the control, so the
    // state must be complete before anyone is notified.
    SendMessageA(edit.parent, WM_COMMAND, MAKEWPARAM(edit.id, code), reinterpret_cast<LPARAM>(hwnd));
  }
}

// The text changed: the control repaints and its parent hears of it.
void announceChange(HWND hwnd, const EditSnapshot& edit) {
  InvalidateRect(hwnd, nullptr, TRUE);
  notifyParent(hwnd, edit, EN_UPDATE);
  notifyParent(hwnd, edit, EN_CHANGE);
}

// Keeps the text as it was before a change, for EM_UNDO; a run of typed
// characters is one change.
void rememberForUndo(EditState& edit, bool typed) {
  // A run that began before the undo buffer was emptied starts anew.
  if (!typed || !edit.typing || !edit.canUndo) {
    // Needs to run before the text is altered. If "x" is followed by a typed run "ab", only the
    // first character saves "x", so one undo removes both.
    edit.undoText = edit.text;
    edit.canUndo = true;
  }
  // Any change that is not typed ends the run, and the next typed character saves the text again.
  edit.typing = typed;
}

// Takes the lower of the two ends, so callers need not care which was set first.
size_t selectionFirst(const EditState& edit) { return std::min(edit.selectionStart, edit.selectionEnd); }
size_t selectionLength(const EditState& edit) {
  return std::max(edit.selectionStart, edit.selectionEnd) - selectionFirst(edit);
}

void replaceSelection(EditState& edit, const std::u16string& text) {
  const size_t start = selectionFirst(edit);
  // Without a selection this inserts at the caret. Replacing 1 to 3 of "abcd" with "X" gives "aXd"
  // and puts the caret at 2.
  edit.text.replace(start, selectionLength(edit), text);
  edit.selectionStart = edit.selectionEnd = start + text.size();
}

// How much of `text` fits in place of the selection under the length limit.
size_t roomFor(const EditState& edit) {
  const size_t remaining = edit.text.size() - selectionLength(edit);
  // With 10 characters, 4 of them selected, and a limit of 8, 6 remain and 2 fit. The zero case
  // also keeps the unsigned subtraction from wrapping when the text is already longer than the
  // limit.
  return remaining >= edit.limit ? 0 : edit.limit - remaining;
}

char16_t applyCase(char16_t c, DWORD style) {
  // Only ASCII letters change case; toupper and tolower are not defined for arbitrary UTF-16
  // values.
  if (c >= 0x80) return c;
  if (style & ES_UPPERCASE) return static_cast<char16_t>(std::toupper(c));
  if (style & ES_LOWERCASE) return static_cast<char16_t>(std::tolower(c));
  return c;
}

// Full means the length limit refused a character, which WM_CHAR reports as EN_MAXTEXT; None
// covers ignored input and mere caret or selection moves.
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
    edit.typing = false;
    return Change::None;
  }
  if (c == '\b') {
    if (edit.selectionStart == edit.selectionEnd) {
      if (edit.selectionStart == 0) return Change::None;
      // With nothing selected, the unit before the caret is selected and then removed like any
      // selection: in "ab" with the caret at 2, the range 1 to 2 goes and "a" remains.
      edit.selectionStart -= 1;
    }
    rememberForUndo(edit, false);
    replaceSelection(edit, u"");
    return Change::Changed;
  }
  // Must follow the Ctrl+A and backspace cases, whose codes are below 32 as well.
  if (c < 32 || c == 127) return Change::None;
  if ((window->style & ES_NUMBER) && !(c >= '0' && c <= '9')) return Change::None;
  // A selection counts as free room, so a full control still accepts a character that replaces
  // something.
  if (roomFor(edit) == 0) return Change::Full;
  rememberForUndo(edit, true);
  replaceSelection(edit, std::u16string(1, applyCase(c, window->style)));
  return Change::Changed;
}

Change pressKey(HWND hwnd, WPARAM key) {
  Guard guard;
  auto window = findWindow(hwnd);
  if (!window || !window->edit) return Change::None;
  EditState& edit = *window->edit;
  // Arrow keys start from the selection's end and collapse it: with 2 to 5 selected, left goes to
  // 4 and right to 6 if the text is that long.
  const size_t caret = edit.selectionEnd;
  edit.typing = false;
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
      // Only deleting is barred in a read-only control; the caret keys above still work.
      if (window->style & ES_READONLY) return Change::None;
      if (edit.selectionStart == edit.selectionEnd) {
        if (edit.selectionEnd >= edit.text.size()) return Change::None;
        // Selects the unit after the caret so that the shared replacement removes it; at the end
        // of the text there is nothing to delete.
        edit.selectionEnd += 1;
      }
      rememberForUndo(edit, false);
      replaceSelection(edit, u"");
      return Change::Changed;
    default:
      return Change::None;
  }
}

void setSelection(EditState& edit, WPARAM startParam, LPARAM endParam) {
  // Going through int makes a 32-bit 0xFFFFFFFF in a 64-bit parameter read as -1.
  const auto start = static_cast<long long>(static_cast<int>(startParam));
  const auto end = static_cast<long long>(static_cast<int>(endParam));
  const auto length = static_cast<long long>(edit.text.size());
  edit.typing = false;
  if (start == -1) {  // deselect, keeping the caret
    edit.selectionStart = edit.selectionEnd;
    return;
  }
  // Negative and oversized positions both mean the end of the text: 0 and -1 select everything,
  // and in a text of 5 characters 3 and 9 select 3 to 5.
  auto clampTo = [length](long long v) { return static_cast<size_t>(v < 0 || v > length ? length : v); };
  edit.selectionStart = clampTo(start);
  edit.selectionEnd = clampTo(end);
  // Reversed ends are put in order, so 7 and 2 select 2 to 7.
  if (edit.selectionStart > edit.selectionEnd) std::swap(edit.selectionStart, edit.selectionEnd);
}

// Whether an edit command can act: the message does nothing otherwise, and
// the context menu greys its entry.
bool canAct(const Window& window, UINT message) {
  const EditState& edit = *window.edit;
  const bool readOnly = (window.style & ES_READONLY) != 0;
  const bool password = (window.style & ES_PASSWORD) != 0;
  const bool selection = selectionLength(edit) > 0;
  switch (message) {
    case WM_UNDO:
    case EM_UNDO:
      return edit.canUndo && !readOnly;
    case WM_CUT:
      // Cut and copy are refused in a password field, so its text does not reach the clipboard;
      // clearing it is still allowed.
      return selection && !password && !readOnly;
    case WM_COPY:
      return selection && !password;
    case WM_PASTE:
      return clipboard().holdsText && !readOnly;
    case WM_CLEAR:
      return selection && !readOnly;
    case EM_SETSEL:
      // Also false for an empty text, where there is nothing to select.
      return selectionLength(edit) < edit.text.size();
    default:
      return false;
  }
}

// WM_UNDO, WM_CUT, WM_PASTE and WM_CLEAR: whether the text changed.
bool editByMessage(HWND hwnd, UINT message) {
  Guard guard;
  auto window = findWindow(hwnd);
  // After this check, cut, copy and clear can count on a selection, and undo on a saved text.
  if (!canAct(*window, message)) return false;
  EditState& edit = *window->edit;
  const std::u16string selected = edit.text.substr(selectionFirst(edit), selectionLength(edit));
  switch (message) {
    case WM_UNDO:
    case EM_UNDO:
      // Swapping keeps the current text as the new undo text and leaves canUndo set, so a second
      // undo brings the change back.
      std::swap(edit.text, edit.undoText);
      edit.selectionStart = edit.selectionEnd = edit.text.size();
      edit.typing = false;
      return true;
    case WM_COPY:
      clipboard() = Clipboard{selected, true};
      // Copying leaves the text alone, so the caller announces no change.
      return false;
    case WM_CUT:
      clipboard() = Clipboard{selected, true};
      break;
    case WM_CLEAR:
      break;
    case WM_PASTE: {
      // Only the part that fits is pasted: with "abc", no selection and a limit of 5, "wxyz" adds
      // "wx".
      const std::u16string fitting = clipboard().text.substr(0, roomFor(edit));
      // Nothing fits and nothing is replaced: the text and its undo stay.
      if (fitting.empty() && selected.empty()) return false;
      rememberForUndo(edit, false);
      replaceSelection(edit, fitting);
      return true;
    }
    default:
      return false;
  }
  // Cut and clear meet here; both remove the selection as one undo step and differ only in the
  // clipboard.
  rememberForUndo(edit, false);
  replaceSelection(edit, u"");
  return true;
}

// The menu Windows shows on a right click in an edit control, with its
// entries greyed as there: nothing to undo, no selection, an empty
// clipboard, everything selected already.
void showContextMenu(HWND hwnd, LPARAM screenPoint) {
  UINT undo, cut, copy, paste, clear, selectAll;
  {
    // The states are gathered in one go under the Guard, which is released before the menu opens,
    // since TrackPopupMenu handles messages until the user is done.
    Guard guard;
    auto window = findWindow(hwnd);
    auto enabledIf = [&window](UINT message) -> UINT { return canAct(*window, message) ? MF_ENABLED : MF_GRAYED; };
    undo = enabledIf(EM_UNDO);
    cut = enabledIf(WM_CUT);
    copy = enabledIf(WM_COPY);
    paste = enabledIf(WM_PASTE);
    clear = enabledIf(WM_CLEAR);
    selectAll = enabledIf(EM_SETSEL);
  }
  HMENU menu = CreatePopupMenu();
  // Each entry's identifier is the message that carries it out, so the choice can be sent to the
  // control as it is.
  AppendMenuA(menu, MF_STRING | undo, EM_UNDO, "&Undo");
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING | cut, WM_CUT, "Cu&t");
  AppendMenuA(menu, MF_STRING | copy, WM_COPY, "&Copy");
  AppendMenuA(menu, MF_STRING | paste, WM_PASTE, "&Paste");
  AppendMenuA(menu, MF_STRING | clear, WM_CLEAR, "&Delete");
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING | selectAll, EM_SETSEL, "Select &All");
  if (GetFocus() != hwnd) SetFocus(hwnd);
  // TPM_RETURNCMD makes the call return the chosen identifier instead of sending a command; 0
  // means that nothing was chosen.
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                                       GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint), 0, hwnd,
                                                       nullptr));
  DestroyMenu(menu);
  if (chosen == EM_SETSEL) {
    // Select All needs its own parameters, 0 to -1 for the whole text; the other commands take
    // none.
    SendMessageA(hwnd, EM_SETSEL, 0, -1);
  } else if (chosen != 0) {
    SendMessageA(hwnd, chosen, 0, 0);
  }
}

void paint(HWND hwnd, const EditSnapshot& snapshot) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  LRESULT brush = 0;
  if (snapshot.parent)
    brush =
        SendMessageA(snapshot.parent, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd));
  // A control without a parent, or a parent that answers 0, gets the system's window colour.
  if (!brush) brush = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, reinterpret_cast<HBRUSH>(brush));
  EndPaint(hwnd, &ps);
}

}  // namespace

void resetClipboard() {
  Guard guard;
  clipboard() = Clipboard{};
}

LRESULT CALLBACK editWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Taken afresh for each message. Windows without edit state get default handling, and the cases
  // below count on that when they reach for the edit state.
  const EditSnapshot snapshot = snapshotOf(hwnd);
  if (!snapshot.exists) return DefWindowProcA(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_SETTEXT: {
      {
        Guard guard;
        auto window = findWindow(hwnd);
        // Text set this way is not cut to the length limit. It also discards the undo text and
        // puts the caret at the start.
        window->edit->text = wideFromUtf8(callerTextToUtf8(lParam));
        window->edit->selectionStart = window->edit->selectionEnd = 0;
        window->edit->canUndo = window->edit->typing = false;
      }
      // The inner scope has released the Guard by now, so the parent's handlers do not run under
      // it.
      announceChange(hwnd, snapshot);
      return TRUE;
    }
    case WM_GETTEXT: {
      Guard guard;
      const std::u16string& text = findWindow(hwnd)->edit->text;
      // Wide callers get the stored UTF-16 directly; for the others the text goes through UTF-8
      // into their own form.
      if (textMessageIsWide()) return copyToWideBuffer(text, reinterpret_cast<char16_t*>(lParam), static_cast<int>(wParam));
      return copyToCallerText(utf8FromWide(text.data(), text.size()), lParam, static_cast<int>(wParam));
    }
    case WM_GETTEXTLENGTH: {
      Guard guard;
      const std::u16string& text = findWindow(hwnd)->edit->text;
      // Measured in the caller's units, so that the length suits the buffer for a following
      // WM_GETTEXT.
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
      // The packed result has 16 bits for each end, so larger positions come back only through the
      // pointers and the result is -1.
      if (edit.selectionStart > 0xFFFF || edit.selectionEnd > 0xFFFF) return -1;
      return MAKELRESULT(edit.selectionStart, edit.selectionEnd);
    }
    case EM_LIMITTEXT: {
      // The limit binds typing only; text already there stays.
      Guard guard;
      // Zero asks for the largest limit. A limit below the current length removes nothing, but
      // roomFor then gives 0 until text is removed or selected.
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
        // The replacement obeys the length limit and is cut to what fits; the selection it
        // replaces counts as room.
        text.resize(std::min(text.size(), roomFor(edit)));
        // Its wParam says whether the replacement can be undone.
        if (wParam) {
          rememberForUndo(edit, false);
        } else {
          // The older undo text no longer matches what is being changed, so it is given up rather
          // than restored later over this replacement.
          edit.canUndo = edit.typing = false;
        }
        replaceSelection(edit, text);
      }
      announceChange(hwnd, snapshot);
      return 0;
    }
    case WM_CHAR: {
      const Change change = typeCharacter(hwnd, static_cast<char16_t>(wParam));
      // A refused character leaves the text alone, so the parent hears EN_MAXTEXT and no
      // EN_CHANGE.
      if (change == Change::Full) notifyParent(hwnd, snapshot, EN_MAXTEXT);
      if (change == Change::Changed) announceChange(hwnd, snapshot);
      return 0;
    }
    case WM_KEYDOWN: {
      if (pressKey(hwnd, wParam) == Change::Changed) announceChange(hwnd, snapshot);
      return 0;
    }
    case WM_SETFONT: {
      {
        Guard guard;
        findWindow(hwnd)->edit->font = reinterpret_cast<HFONT>(wParam);
      }
      // The low word of lParam says whether the sender wants the control redrawn at once.
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_GETFONT: {
      Guard guard;
      return reinterpret_cast<LRESULT>(findWindow(hwnd)->edit->font);
    }
    case EM_CANUNDO: {
      Guard guard;
      return findWindow(hwnd)->edit->canUndo ? TRUE : FALSE;
    }
    case EM_EMPTYUNDOBUFFER: {
      Guard guard;
      findWindow(hwnd)->edit->canUndo = false;
      return 0;
    }
    case WM_UNDO:
    case EM_UNDO:
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR: {
      const bool changed = editByMessage(hwnd, message);
      if (changed) announceChange(hwnd, snapshot);
      // Only undo reports whether it did something; the clipboard messages and clear return 0 in
      // any case.
      return message == WM_UNDO || message == EM_UNDO ? changed : 0;
    }
    case WM_CONTEXTMENU:
      showContextMenu(hwnd, lParam);
      return 0;
    case WM_GETDLGCODE:
      // Tells a dialog to leave characters and arrow keys to this control instead of using them
      // for navigation.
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
      // Claims the erasing as done, because painting fills the whole client area itself.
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
