#include "sim/reaper/MainWindow.h"

#include <utility>

#include "sim/driver/Driver.h"
#include "sim/host/WindowClass.h"

namespace sim {

namespace {

constexpr const char* kWindowClass = "GridlarkSimReaperMain";
constexpr UINT_PTR kMainLoopTimer = 1;
// As often as the window system allows: the simulated clock decides which
// firings have work to do, so a firing is never missing when one is due.
constexpr UINT kTimerInterval = USER_TIMER_MINIMUM;

MainWindow* instance = nullptr;  // one simulated REAPER at a time

}  // namespace

MainWindow::MainWindow(std::function<void()> work) : work_(std::move(work)) { instance = this; }

MainWindow::~MainWindow() {
  instance = nullptr;
  if (!window_) return;
  KillTimer(window_, kMainLoopTimer);
  DestroyWindow(window_);
}

// Made when the main loop first runs: a window system that has just started
// (wine's, in a fresh prefix) may not take windows yet when REAPER starts.
bool MainWindow::hasWindow() {
  if (window_) return true;
  registerWindowClass(kWindowClass, &MainWindow::windowProc);
  // Hidden: nothing of it shows, takes input or owns the plug-ins' windows.
  window_ = CreateWindowExA(0, kWindowClass, "REAPER", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  if (window_ && !SetTimer(window_, kMainLoopTimer, kTimerInterval, nullptr)) {
    DestroyWindow(window_);
    window_ = nullptr;
  }
  return window_ != nullptr;
}

void MainWindow::scheduleRun() {
  runDue_ = true;
  hasWindow();
}

void MainWindow::runNow() {
  scheduleRun();
  if (window_) {
    SendMessageA(window_, WM_TIMER, kMainLoopTimer, 0);
  } else {
    onTimer();  // no window yet: the loop does the work itself
  }
}

void MainWindow::onTimer() {
  if (!runDue_) return;
  runDue_ = false;
  work_();
}

LRESULT CALLBACK MainWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kMainLoopTimer && instance && instance->window_ == window) {
    instance->onTimer();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace sim
