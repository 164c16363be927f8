// Modal calls run a loop of their own, as on Windows: they take the mouse
// capture, fire due timers and keep the release of the button held when they
// opened.
#include "tests/platform/win32/Win32Fixture.h"

#include <algorithm>
#include <functional>

using namespace win32test;

namespace {

// One modal call under test. "what" becomes the suffix of the generated test name, so it holds
// letters, digits and underscores and must be unique in the list; "open" gets the owner window and
// must return by itself, as nothing in the test answers the call from outside.
struct ModalCall {
  const char* what;
  std::function<void(HWND)> open;
};

class ModalLoops : public Win32Test, public testing::WithParamInterface<ModalCall> {};

}  // namespace

// The body runs once per entry of the list at the end. Between the set-up and the checks the test
// pumps no messages itself, so whatever the window logs after the clear was caused by the modal
// call.
TEST_P(ModalLoops, TakeTheCaptureFireDueTimersAndKeepTheHeldButtonsRelease) {
  HWND window = topLevel(0, 0, 200, 100);
  SetTimer(window, 5, 40, nullptr);
  Win32SendMouse(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
  SetCapture(window);
  // The timer is set at clock 1000 with 40 ms, so at 1040 it is due before the call opens and has
  // not fired yet.
  Win32AdvanceClock(40);
  // Cleared last, so that the first logged message is the first one the call causes and not one
  // from SetCapture.
  received().clear();

  GetParam().open(window);

  const std::vector<UINT> messages = messagesFor(window);
  // An assertion, because the next lines index the log; the capture message and the timer message
  // make two.
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages[0], static_cast<UINT>(WM_CAPTURECHANGED));
  // For WM_CAPTURECHANGED, lParam is the window gaining the capture; a plain ReleaseCapture would
  // give zero.
  EXPECT_NE(received()[0].lParam, 0);  // the modal call's own window took it
  // One tick and no more: the test leaves the clock at 1040, and the next tick is due at 1080.
  EXPECT_EQ(std::count(messages.begin(), messages.end(), static_cast<UINT>(WM_TIMER)), 1);
  EXPECT_EQ(GetCapture(), nullptr);
  // The button went down before the call, so this release belongs to it: no window is returned and
  // none logs it.
  EXPECT_EQ(Win32SendMouse(WM_LBUTTONUP, 10, 10, 0), nullptr);
  EXPECT_FALSE(receivedMessage(window, WM_LBUTTONUP));
  // The next press and release are the user's again.
  Win32SendMouse(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
  EXPECT_EQ(Win32SendMouse(WM_LBUTTONUP, 10, 10, 0), window);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ModalLoops,
    testing::Values(ModalCall{"menu",
                              [](HWND owner) {
                                HMENU menu = CreatePopupMenu();
                                AppendMenuA(menu, MF_STRING, 1, "one");
                                // TPM_RETURNCMD makes the choice the return value instead of a
                                // WM_COMMAND to the owner.
                                TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr);
                                DestroyMenu(menu);
                              }},
                    ModalCall{"message_box", [](HWND owner) { MessageBoxA(owner, "text", "caption", MB_OK); }},
                    ModalCall{"file_dialog",
                              [](HWND owner) {
                                // An empty string means that the dialog starts without a proposed
                                // name.
                                char file[64] = "";
                                OPENFILENAMEA dialog{};
                                dialog.lStructSize = sizeof dialog;
                                dialog.hwndOwner = owner;
                                dialog.lpstrFile = file;
                                dialog.nMaxFile = sizeof file;
                                GetOpenFileNameA(&dialog);
                              }},
                    ModalCall{"colour_dialog",
                              [](HWND owner) {
                                // ChooseColor requires room for 16 colours here, which it may read
                                // and write.
                                COLORREF custom[16] = {};
                                CHOOSECOLORA choose{};
                                choose.lStructSize = sizeof choose;
                                choose.hwndOwner = owner;
                                choose.lpCustColors = custom;
                                ChooseColorA(&choose);
                              }}),
    [](const testing::TestParamInfo<ModalCall>& info) { return std::string(info.param.what); });
