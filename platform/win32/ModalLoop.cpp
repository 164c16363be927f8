// What a modal call does to the rest of the thread on Windows: a popup menu,
// a message box or a common dialog takes the mouse capture for a window of
// its own (the window that had it gets WM_CAPTURECHANGED), runs its own
// message loop, in which the thread's timers fire, and keeps the release of
// the button that was held when it opened.
#include "platform/win32/ModalLoop.h"

#include "platform/win32/ModalScripts.h"
#include "platform/win32/Win32State.h"

namespace win32sim {

ModalLoop::ModalLoop(HWND owner, const char* windowClass) {
  HWND ownerTop = owner && IsWindow(owner) ? GetAncestor(owner, GA_ROOT) : nullptr;
  window_ = CreateWindowExA(WS_EX_TOPMOST, windowClass, "", WS_POPUP, 0, 0, 0, 0, ownerTop, nullptr, nullptr, nullptr);
  if (window_) SetCapture(window_);
  keepHeldButtonReleases();
  // Time does not pass here; what is due by the clock fires, as the system's
  // loop would fire it while the user looks at the menu or the box.
  Win32FireTimers();
  waitAsScripted();
}

// The user looks at the menu or the box for a while: the loop goes on
// firing the timers as the simulated time passes.
void ModalLoop::waitAsScripted() {
  const std::optional<double> wait = takeModalWait();
  const Win32ModalWaitHandler letTimePass = modalWaitHandler();
  if (!wait || !letTimePass) return;
  for (double left = *wait; left > 0.0;) {
    const double passed = letTimePass(left);
    if (passed <= 0.0) break;
    left -= passed;
    Win32FireTimers();
  }
}

ModalLoop::~ModalLoop() {
  if (!window_) return;
  ReleaseCapture();
  DestroyWindow(window_);
}

}  // namespace win32sim
