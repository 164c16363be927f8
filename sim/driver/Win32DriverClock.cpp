// The simulated clock and the adopted modules' window timers: a timer fires
// when the simulator moves its clock past the timer's time, never by itself.
// The modules' tick count and performance counter follow the same clock.
#include "sim/driver/Driver.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "sim/driver/Win32DriverHooks.h"

namespace sim::win32driver {

namespace {

struct Timer {
  HWND window;
  UINT_PTR id;
  UINT interval;
  TIMERPROC procedure;
  DWORD due;
};

// The audio thread reads the clock too.
struct Clock {
  std::atomic<bool> manual{false};
  std::atomic<DWORD> now{0};
  std::vector<Timer> timers;
  UINT_PTR nextThreadTimerId = 0x7000;
};

Clock& clock() {
  static Clock instance;
  return instance;
}

DWORD currentTime() { return clock().manual ? clock().now.load() : GetTickCount(); }

// Windows answers a timer interval below 10 ms as 10 ms.
UINT effectiveInterval(UINT interval) { return std::max<UINT>(interval, USER_TIMER_MINIMUM); }

}  // namespace

DWORD WINAPI simulatedGetTickCount() { return currentTime(); }

BOOL WINAPI simulatedQueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!clock().manual) return QueryPerformanceCounter(count);
  if (!count) return FALSE;
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  count->QuadPart = static_cast<LONGLONG>(clock().now.load()) * (frequency.QuadPart / 1000);
  return TRUE;
}

UINT_PTR WINAPI simulatedSetTimer(HWND window, UINT_PTR id, UINT interval, TIMERPROC procedure) {
  Clock& c = clock();
  if (window && !IsWindow(window)) return 0;
  if (!window) id = c.nextThreadTimerId++;
  const Timer timer{window, id, effectiveInterval(interval), procedure, currentTime() + effectiveInterval(interval)};
  auto same =
      std::find_if(c.timers.begin(), c.timers.end(), [&](const Timer& t) { return t.window == window && t.id == id; });
  if (same != c.timers.end()) {
    *same = timer;
  } else {
    c.timers.push_back(timer);
  }
  return window ? (id ? id : 1) : id;
}

BOOL WINAPI simulatedKillTimer(HWND window, UINT_PTR id) {
  auto& timers = clock().timers;
  const auto end =
      std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.window == window && t.id == id; });
  const BOOL found = end != timers.end();
  timers.erase(end, timers.end());
  return found;
}

}  // namespace sim::win32driver

using sim::win32driver::Timer;

void Win32UseManualClock(DWORD startMs) {
  auto& c = sim::win32driver::clock();
  c.manual = true;
  c.now = startMs;
}

void Win32AdvanceClock(DWORD ms) {
  auto& c = sim::win32driver::clock();
  if (!c.manual) Win32UseManualClock(GetTickCount());
  c.now += ms;
}

void Win32UseRealClock() { sim::win32driver::clock().manual = false; }

int Win32FireTimers() {
  auto& c = sim::win32driver::clock();
  const DWORD now = sim::win32driver::currentTime();
  std::vector<Timer> due;
  for (const Timer& t : c.timers) {
    if (static_cast<LONG>(now - t.due) >= 0) due.push_back(t);
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const Timer& a, const Timer& b) { return static_cast<LONG>(a.due - b.due) < 0; });
  int delivered = 0;
  for (const Timer& t : due) {
    // A timer killed or a window destroyed by an earlier timer no longer fires.
    auto live = std::find_if(c.timers.begin(), c.timers.end(),
                             [&](const Timer& x) { return x.window == t.window && x.id == t.id; });
    if (live == c.timers.end() || (t.window && !IsWindow(t.window))) continue;
    live->due = now + live->interval;
    if (t.procedure) {
      t.procedure(t.window, WM_TIMER, t.id, now);
    } else {
      SendMessageA(t.window, WM_TIMER, t.id, 0);
    }
    ++delivered;
  }
  return delivered;
}

namespace {

// The driver sends all mouse input itself. What the system queues besides
// (moves from the X pointer it warps, leave notices from Windows' own
// tracking) would reach the windows late and at stale points.
bool isSystemMouseInput(UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK) || message == WM_MOUSELEAVE ||
         message == WM_MOUSEHOVER || message == WM_NCMOUSELEAVE || message == WM_NCMOUSEHOVER;
}

}  // namespace

int Win32PumpMessages() {
  // Paints come last, when nothing else is queued; a window that does not
  // validate itself would be painted forever, hence the bound.
  int dispatched = 0;
  MSG message;
  while (dispatched < 100000 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) break;
    if (isSystemMouseInput(message.message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
    ++dispatched;
  }
  return dispatched;
}
