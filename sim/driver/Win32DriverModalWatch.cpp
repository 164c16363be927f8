// A modal loop that nothing answered, or that its answer did not end, is
// closed after a bounded time with an error, so that a run never hangs on
// it. A real timer of the thread that owns the windows watches (the
// simulator's own timers follow the simulated clock, which stands still in
// a modal loop): its message also wakes a loop that waits for input, whose
// message filter then runs.
// Only the innermost loop is watched; the loops around it cannot end before
// it does, and their time starts again when it ends.
#include "sim/driver/Driver.h"

#include <string>
#include <vector>

#include "platform/win32/ModalAnswerFailures.h"
#include "sim/driver/Win32DriverHooks.h"

namespace sim::win32driver {

namespace {

constexpr UINT kTickMs = 100;

struct WatchedLoop {
  HWND window;
  std::string call;
  ULONGLONG deadline;
  bool closed;
};

struct Watch {
  std::vector<WatchedLoop> loops;
  UINT_PTR timer = 0;
  int pauses = 0;
};

Watch& watch() {
  static Watch instance;
  return instance;
}

// The system's own timer calls, not the simulated ones this module imports.
template <typename Function>
Function systemCall(const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

UINT_PTR setSystemTimer(UINT interval, TIMERPROC procedure) {
  static const auto set = systemCall<UINT_PTR(WINAPI*)(HWND, UINT_PTR, UINT, TIMERPROC)>("SetTimer");
  return set(nullptr, 0, interval, procedure);
}

void killSystemTimer(UINT_PTR id) {
  static const auto kill = systemCall<BOOL(WINAPI*)(HWND, UINT_PTR)>("KillTimer");
  kill(nullptr, id);
}

ULONGLONG deadlineFromNow() { return GetTickCount64() + modalanswers::kLoopLimitSeconds * 1000ULL; }

bool isMenuWindow(HWND window) {
  char name[16] = "";
  GetClassNameA(window, name, sizeof name);
  return std::string(name) == "#32768";
}

void close(const WatchedLoop& loop) {
  if (isMenuWindow(loop.window)) {
    EndMenu();
  } else {
    EndDialog(loop.window, IDCANCEL);
  }
}

void CALLBACK checkInnermostLoop(HWND, UINT, UINT_PTR, DWORD) {
  Watch& w = watch();
  if (w.pauses > 0 || w.loops.empty()) return;
  WatchedLoop& loop = w.loops.back();
  if (loop.closed || GetTickCount64() < loop.deadline) return;
  loop.closed = true;
  reportModalFailure(modalanswers::loopNotEnded(loop.call));
  close(loop);
}

WatchedLoop* find(HWND window) {
  for (WatchedLoop& loop : watch().loops) {
    if (loop.window == window) return &loop;
  }
  return nullptr;
}

}  // namespace

void watchModalLoop(HWND window, const std::string& call) {
  Watch& w = watch();
  if (find(window)) return;
  w.loops.push_back({window, call, deadlineFromNow(), false});
  if (!w.timer) w.timer = setSystemTimer(kTickMs, checkInnermostLoop);
}

void nameModalLoop(HWND window, const std::string& call) {
  if (WatchedLoop* loop = find(window)) loop->call = call;
}

void restartModalWatch(HWND window) {
  if (WatchedLoop* loop = find(window)) loop->deadline = deadlineFromNow();
}

void endModalWatch(HWND window) {
  Watch& w = watch();
  std::erase_if(w.loops, [&](const WatchedLoop& loop) { return loop.window == window; });
  if (!w.loops.empty()) {
    w.loops.back().deadline = deadlineFromNow();
  } else if (w.timer) {
    killSystemTimer(w.timer);
    w.timer = 0;
  }
}

ModalWatchPause::ModalWatchPause() { ++watch().pauses; }

ModalWatchPause::~ModalWatchPause() {
  Watch& w = watch();
  --w.pauses;
  for (WatchedLoop& loop : w.loops) loop.deadline = deadlineFromNow();
}

}  // namespace sim::win32driver
