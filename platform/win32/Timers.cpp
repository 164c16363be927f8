/*
 * Keeps one process-wide list of timers and the clock they are measured against, either the real
 * monotonic one or a manual one. SetTimer stores the tick at which a timer falls due. After that,
 * takeDueTimer hands out one due timer as a WM_TIMER message, while Win32FireTimers delivers the
 * calling thread's due timers directly. Both reschedule from the current tick, so intervals missed
 * in between collapse into one delivery. The list and the clock are touched under Guard, but
 * handlers run after it is released, since they may set or kill timers themselves.
 */
#include <algorithm>
#include <chrono>

#include "platform/win32/Win32State.h"

namespace win32sim {

namespace {

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  // For a window timer this is the thread of the window, not of the caller of SetTimer.
  DWORD threadId = 0;
  // A tick count that may have wrapped, so compare it only by signed difference: with due 5 and
  // now 0xFFFFFFFB, now - due is -10, which is not yet due.
  DWORD due = 0;
  // Renewed by each SetTimer, even for an existing timer. It breaks ties between equal due ticks
  // and shows Win32FireTimers that a timer was set again.
  uint64_t order = 0;
};

std::vector<Timer>& timers() {
  static auto* all = new std::vector<Timer>;  // outlives the teardown of every module
  return *all;
}

uint64_t nextOrder = 0;
UINT_PTR nextThreadTimerId = 0x7F00;

bool manualClock = false;
DWORD manualNow = 0;

// Performance counter ticks of 100 ns, as common Windows machines have.
constexpr LONGLONG kCounterFrequency = 10'000'000;
constexpr LONGLONG kCountsPerMillisecond = kCounterFrequency / 1000;

// Like Windows, the clock counts from the machine's start, never from 0 at
// the program's start: code may take a zero time for "never".
std::chrono::steady_clock::duration sinceStart() { return std::chrono::steady_clock::now().time_since_epoch(); }

// The cast keeps the low 32 bits of the millisecond count, which gives the wrap-around that isDue
// allows for.
DWORD realNow() {
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart()).count());
}

LONGLONG realCount() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(sinceStart()).count() / (1'000'000'000 / kCounterFrequency);
}

// Tick counts wrap around after 49.7 days; compare them as Windows programs do.
bool isDue(DWORD due, DWORD now) { return static_cast<int32_t>(now - due) >= 0; }

// Null accepts every timer and -1 only those without a window; otherwise the window must match
// exactly, so a parent's filter does not pick up its children's timers.
bool matchesFilter(const Timer& timer, HWND filter) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(-1)) return timer.hwnd == nullptr;
  return timer.hwnd == filter;
}

// Thread timers with the same id may exist in several threads, so the thread counts only when
// there is no window. The pointer goes stale once the list grows or shrinks; use it under the same
// Guard.
Timer* findTimer(HWND hwnd, UINT_PTR id, DWORD threadId) {
  for (auto& timer : timers()) {
    if (timer.hwnd == hwnd && timer.id == id && (hwnd || timer.threadId == threadId)) return &timer;
  }
  return nullptr;
}

// Call it without a Guard held and with a copy of the timer, as the handler may change the list. A
// procedure takes precedence over the window.
void deliver(const Timer& timer) {
  if (timer.proc) {
    timer.proc(timer.hwnd, WM_TIMER, timer.id, GetTickCount());
  } else if (timer.hwnd) {
    SendMessageA(timer.hwnd, WM_TIMER, timer.id, 0);
  }
}

}  // namespace

DWORD clockNow() {
  Guard guard;
  return manualClock ? manualNow : realNow();
}

// With take false the due tick stays as it is, so a later call can find the same timer again.
bool takeDueTimer(DWORD threadId, HWND filter, bool take, MSG* msg) {
  Guard guard;
  const DWORD now = clockNow();
  Timer* earliest = nullptr;
  for (auto& timer : timers()) {
    if (timer.threadId != threadId || !matchesFilter(timer, filter) || !isDue(timer.due, now)) continue;
    if (!earliest || static_cast<int32_t>(timer.due - earliest->due) < 0 ||
        (timer.due == earliest->due && timer.order < earliest->order)) {
      earliest = &timer;
    }
  }
  if (!earliest) return false;
  *msg = MSG{earliest->hwnd, WM_TIMER, earliest->id, reinterpret_cast<LPARAM>(earliest->proc), now, POINT{}};
  // Counted from now, not from the old due tick: a 10 ms timer due at 100 and taken at 135 is next
  // due at 145, with no catching up.
  if (take) earliest->due = now + earliest->elapse;
  return true;
}

void forgetWindowTimers(HWND hwnd) {
  Guard guard;
  auto& all = timers();
  all.erase(std::remove_if(all.begin(), all.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }), all.end());
}

// The counters run on, so new thread timers do not get ids that were handed out before the reset.
void resetTimers() {
  Guard guard;
  timers().clear();
}

}  // namespace win32sim

using namespace win32sim;

DWORD GetTickCount() { return clockNow(); }

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return FALSE;
  Guard guard;
  count->QuadPart = manualClock ? static_cast<LONGLONG>(manualNow) * kCountsPerMillisecond : realCount();
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return FALSE;
  frequency->QuadPart = kCounterFrequency;
  return TRUE;
}

void Win32UseManualClock(DWORD startMs) {
  Guard guard;
  manualClock = true;
  manualNow = startMs;
}

void Win32AdvanceClock(DWORD ms) {
  {
    // This inner scope ends the Guard before the waiters are woken. Under the real clock no time
    // is added, but they are woken all the same.
    Guard guard;
    if (manualClock) manualNow += ms;
  }
  notifyMessageWaiters();
}

void Win32UseRealClock() {
  Guard guard;
  manualClock = false;
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  Guard guard;
  DWORD threadId = GetCurrentThreadId();
  if (hwnd) {
    auto window = findWindow(hwnd);
    if (!window) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    threadId = window->threadId;
  }
  elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  Timer* timer = findTimer(hwnd, id, threadId);
  if (!timer) {
    // Without a window, an id that names no timer of this thread is replaced
    // by a fresh one, as on Windows.
    if (!hwnd) id = nextThreadTimerId++;
    timers().push_back(Timer{hwnd, id, 0, nullptr, threadId, 0, 0});
    timer = &timers().back();
  }
  timer->elapse = elapse;
  timer->proc = proc;
  timer->due = clockNow() + elapse;
  timer->order = nextOrder++;
  // Zero means failure to the caller, so a window timer with id 0 is reported as 1 while it is
  // stored under 0.
  return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  Guard guard;
  auto& all = timers();
  const DWORD threadId = GetCurrentThreadId();
  for (auto it = all.begin(); it != all.end(); ++it) {
    if (it->hwnd == hwnd && it->id == id && (hwnd || it->threadId == threadId)) {
      all.erase(it);
      return TRUE;
    }
  }
  return FALSE;
}

int Win32FireTimers() {
  // Copies taken up front bound the run: a timer that a handler sets is not among them and waits
  // for the next call.
  std::vector<Timer> due;
  const DWORD threadId = GetCurrentThreadId();
  {
    Guard guard;
    const DWORD now = clockNow();
    for (auto& timer : timers()) {
      if (timer.threadId == threadId && isDue(timer.due, now)) due.push_back(timer);
    }
  }
  std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
    if (a.due != b.due) return static_cast<int32_t>(a.due - b.due) < 0;
    return a.order < b.order;
  });
  int delivered = 0;
  for (const Timer& candidate : due) {
    Timer current;
    {
      // An earlier handler may have killed or reset this timer meanwhile.
      Guard guard;
      Timer* timer = findTimer(candidate.hwnd, candidate.id, threadId);
      if (!timer || timer->order != candidate.order) continue;
      // Rescheduled before the handler runs, so that a SetTimer or KillTimer inside the handler
      // has the last word.
      timer->due = clockNow() + timer->elapse;
      current = *timer;
    }
    deliver(current);
    ++delivered;
  }
  return delivered;
}
