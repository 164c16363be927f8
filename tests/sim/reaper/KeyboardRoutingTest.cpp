// Key messages through REAPER's message loop: the plug-ins' accelerator
// hooks first, then the focus window, or REAPER's keymap when its own main
// window has the keyboard.
#include <gtest/gtest.h>

#include <vector>

#include "platform/reaper/ReaperInterfaces.h"
#include "sim/reaper/ActionModel.h"
#include "sim/reaper/KeyboardRouting.h"
#include "tests/sim/reaper/ReaperTestSupport.h"

namespace reapertest {
namespace {

// The window procedure and the accelerator hook are plain functions without access to the fixture,
// so what they see and answer passes through these globals. Each case has to clear the two lists
// first.
std::vector<UINT> windowGot;
int hookAnswer = 0;
std::vector<HWND> hookSawWindow;

LRESULT CALLBACK recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN || message == WM_KEYUP) windowGot.push_back(message);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

int answeringHook(MSG* msg, accelerator_register_t*) {
  hookSawWindow.push_back(msg->hwnd);
  return hookAnswer;
}

class KeyboardRoutingTest : public ReaperTest {
 protected:
  KeyboardRoutingTest() {
    windowGot.clear();
    hookSawWindow.clear();
    WNDCLASSA wndClass{};
    wndClass.lpfnWndProc = recordingProc;
    wndClass.lpszClassName = "KeyboardRoutingTestWindow";
    RegisterClassA(&wndClass);
    window_ = CreateWindowExA(0, "KeyboardRoutingTestWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                              nullptr, nullptr, nullptr);
    reaper().registrations().add("accelerator", &hook_);
    reaper().actions().bindKey(VK_F5, 0, 40044);
  }
  ~KeyboardRoutingTest() override {
    // The focus is taken away before the window is destroyed, so no later key is routed to it.
    SetFocus(nullptr);
    DestroyWindow(window_);
  }

  // One full key stroke, so a hook or window that gets everything sees two messages.
  void press(int key) {
    sim::routeKeyMessage(reaper(), WM_KEYDOWN, static_cast<WPARAM>(key), 0);
    sim::routeKeyMessage(reaper(), WM_KEYUP, static_cast<WPARAM>(key), 0);
  }
  int actionsRun() { return static_cast<int>(reaper().actions().log().size()); }

  HWND window_ = nullptr;
  accelerator_register_t hook_{answeringHook, true, nullptr};
};

TEST_F(KeyboardRoutingTest, TheHookSeesEveryMessageAndItsAnswerDecidesWhereItGoes) {
  struct Case {
    const char* what;
    int answer;
    bool focus;
    std::vector<UINT> window;
    int actions;
  };
  // An answer of 1 eats the message, -1 hands it to the window, and 0 leaves the choice to the
  // focus. Without a focus window, 0 reaches the keymap, where the bound F5 runs its action once
  // for the whole stroke, not once per message.
  for (const Case& c : {Case{"eaten", 1, true, {}, 0},
                        Case{"passed to the window", -1, true, {WM_KEYDOWN, WM_KEYUP}, 0},
                        Case{"not the hook's, in a window", 0, true, {WM_KEYDOWN, WM_KEYUP}, 0},
                        Case{"not the hook's, in REAPER's main window", 0, false, {}, 1},
                        Case{"eaten in REAPER's main window", 1, false, {}, 0}}) {
    SCOPED_TRACE(c.what);
    windowGot.clear();
    hookSawWindow.clear();
    reaper().actions().clearLog();
    hookAnswer = c.answer;
    SetFocus(c.focus ? window_ : nullptr);
    press(VK_F5);
    // The hook is asked for key down and key up even when it eats them. Without focus the window
    // it sees is null.
    EXPECT_EQ(hookSawWindow, (std::vector<HWND>{GetFocus(), GetFocus()}));
    EXPECT_EQ(windowGot, c.window);
    EXPECT_EQ(actionsRun(), c.actions);
    EXPECT_GE(GetKeyState(VK_F5), 0);  // released again
  }
}

}  // namespace
}  // namespace reapertest
