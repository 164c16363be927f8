// Message boxes are answered by script; without one, as a person pressing
// Enter would: the default button.
#include <algorithm>

#include "platform/win32/ModalAnswerFailures.h"
#include "platform/win32/ModalLoop.h"
#include "platform/win32/ModalScripts.h"
#include "platform/win32/Win32State.h"

namespace win32sim {

namespace {

// The order matters: defaultButton indexes this list with the default-button number held in the
// type, so each list follows the buttons from left to right.
std::vector<int> buttonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE:
      return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default:
      return {IDOK};
  }
}

// MB_DEFBUTTON2 is 0x100, so the shift by 8 gives index 1: with MB_YESNO that is IDNO. A number
// past the last button is clamped, so MB_OK with MB_DEFBUTTON3 still gives IDOK.
int defaultButton(UINT type) {
  const auto buttons = buttonsOf(type);
  const size_t index = std::min<size_t>((type & MB_DEFMASK) >> 8, buttons.size() - 1);
  return buttons[index];
}

}  // namespace

}  // namespace win32sim

using namespace win32sim;

namespace {

int messageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  Win32MessageBoxRecord record{owner, text, caption, type, defaultButton(type), false};
  // Opened before any script is taken, because timers fire in this constructor and a handler may
  // open a box that takes its script first.
  ModalLoop loop(owner, "#32770");
  // Returns before a script is taken, so a queued answer stays for the next box.
  if (leftUnanswered(modalanswers::messageBox(record.caption))) {
    recordMessageBox(record);
    return record.result;
  }
  const auto script = takeMessageBoxScript();
  if (!script) {
    reportUnscripted(modalanswers::messageBox(record.caption) + ": " + record.text);
  } else {
    const auto buttons = buttonsOf(type);
    if (std::find(buttons.begin(), buttons.end(), *script) != buttons.end()) {
      record.result = *script;
      record.scripted = true;
    } else {
      // The unfitting script is used up all the same; the result stays the default button and the
      // record stays unscripted.
      reportModalFailure(modalanswers::messageBoxHasNoButton(record.caption, *script));
    }
  }
  recordMessageBox(record);
  return record.result;
}

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return messageBox(owner, utf8FromAnsi(text), caption ? utf8FromAnsi(caption) : "Error", type);
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  return messageBox(owner, utf8FromWide(text), caption ? utf8FromWide(caption) : "Error", type);
}
