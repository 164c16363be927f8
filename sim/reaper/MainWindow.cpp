#include "sim/reaper/MainWindow.h"

#include <stdexcept>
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

MainWindow::MainWindow(std::function<void()> work) : work_(std::move(work)) {
  registerWindowClass(kWindowClass, &MainWindow::windowProc);
  // Hidden: nothing of it shows, takes input or owns the plug-ins' windows.
  window_ = CreateWindowExA(0, kWindowClass, "REAPER", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  if (!window_ || !SetTimer(window_, kMainLoopTimer, kTimerInterval, nullptr)) {
    if (window_) DestroyWindow(window_);
    throw std::runtime_error("simulated REAPER: cannot make its main window");
  }
  instance = this;
}

MainWindow::~MainWindow() {
  instance = nullptr;
  KillTimer(window_, kMainLoopTimer);
  DestroyWindow(window_);
}

void MainWindow::runNow() {
  scheduleRun();
  SendMessageA(window_, WM_TIMER, kMainLoopTimer, 0);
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
