// REAPER's main window, as far as its main loop goes: REAPER does its
// periodic work (the control surfaces' runs, the idle calls of open plug-in
// windows) from a timer on this window. Any message loop of the main thread
// dispatches that timer, so the work also runs inside the modal loop of a
// menu, message box or dialog that a plug-in opened from its own handler.
//
// The simulated clock decides when a run of the main loop is due (see
// TransportModel); the timer does the due run when a message loop fires it,
// and its firings in between do nothing.
#pragma once

#include <functional>

#include "platform/win32/win32.h"

namespace sim {

class MainWindow {
 public:
  // `work`: one run of REAPER's periodic work.
  explicit MainWindow(std::function<void()> work);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // A run is due: the next firing of the timer does it.
  void scheduleRun();
  // REAPER's own loop at a scheduled moment: its timer's message, now.
  void runNow();

 private:
  bool hasWindow();
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void onTimer();

  std::function<void()> work_;
  HWND window_ = nullptr;
  bool runDue_ = false;
};

}  // namespace sim
