// Shared set-up of the window-system tests: a clean window system, a manual
// clock, modal failures collected instead of aborting, and a window class
// whose procedure logs what it receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/win32.h"

namespace win32test {

struct Received {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// An inline function with a static inside gives all test files one shared log. It grows until
// cleared, so tests clear it just before the step they check.
inline std::vector<Received>& received() {
  static std::vector<Received> log;
  return log;
}

inline std::vector<std::string>& modalFailures() {
  static std::vector<std::string> failures;
  return failures;
}

// Logs first and then calls the default procedure, so a message sent from within the default
// handling appears after the one that caused it.
inline LRESULT CALLBACK loggingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  received().push_back(Received{hwnd, message, wParam, lParam});
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

inline std::vector<UINT> messagesFor(HWND hwnd) {
  std::vector<UINT> messages;
  for (const auto& r : received()) {
    if (r.hwnd == hwnd) messages.push_back(r.message);
  }
  return messages;
}

inline bool receivedMessage(HWND hwnd, UINT message) {
  for (const auto& r : received()) {
    if (r.hwnd == hwnd && r.message == message) return true;
  }
  return false;
}

// A made-up handle that marks the tests' class and windows; the same value must be used for both.
inline HINSTANCE testModule() { return reinterpret_cast<HINSTANCE>(0x400000); }

class Win32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first, because it would undo the clock and the handler set below.
    Win32ResetForTests();
    Win32UseManualClock(1000);
    // The handler keeps the text and returns, so a test can go on and look at modalFailures.
    Win32SetModalFailureHandler([](const char* message) { modalFailures().push_back(message); });
    // Cleared after the reset, so nothing logged before or during it reaches the test.
    received().clear();
    modalFailures().clear();
    WNDCLASSA cls{};
    cls.lpfnWndProc = loggingProc;
    cls.hInstance = testModule();
    cls.lpszClassName = "TestWindow";
    // Each test registers the same name, which works because the reset drops the class of the test
    // before.
    ASSERT_NE(RegisterClassA(&cls), 0);
  }

  void TearDown() override { Win32ResetForTests(); }

  // A popup without a frame: its client area is the full w by h, which the painting tests rely on.
  // It is visible unless another style is passed.
  HWND topLevel(int x = 0, int y = 0, int w = 200, int h = 100, DWORD style = WS_POPUP | WS_VISIBLE,
                HWND owner = nullptr) {
    return CreateWindowExA(0, "TestWindow", "top", style, x, y, w, h, owner, nullptr, testModule(), nullptr);
  }

  // The position is relative to the parent's client area. For a child window the menu argument
  // carries the control id, hence the widening cast to pointer size.
  HWND child(HWND parent, int x, int y, int w, int h, int id = 1) {
    return CreateWindowExA(0, "TestWindow", "child", WS_CHILD | WS_VISIBLE, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), testModule(), nullptr);
  }
};

}  // namespace win32test
