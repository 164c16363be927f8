/*
 * Checks when timers fire, in which order, on which thread and what ends them. The tests move a
 * manual clock forward and then call Win32FireTimers, which delivers what is due and returns how
 * many fired, or take the message from the queue. Moving the clock alone fires nothing. The
 * delivered ids are read back from the shared message log.
 */
#include <thread>

#include "tests/platform/win32/Win32Fixture.h"

using namespace win32test;

namespace {

class Timers : public Win32Test {};

// Keeps the order of firing and repeated ids, so a comparison checks both.
std::vector<WPARAM> firedTimerIds(HWND hwnd) {
  std::vector<WPARAM> ids;
  for (auto& r : received()) {
    if (r.hwnd == hwnd && r.message == WM_TIMER) ids.push_back(r.wParam);
  }
  return ids;
}

// A timer procedure has no argument for user data, so it counts in a global, which the test sets
// back to zero.
int procCalls = 0;
void CALLBACK countingTimerProc(HWND, UINT, UINT_PTR, DWORD) { ++procCalls; }

HWND killTarget = nullptr;
// Logs like the fixture's procedure, so that firedTimerIds works for this window too. When timer 1
// arrives it kills timer 2, which in the test is due in the same round.
LRESULT CALLBACK killingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  received().push_back(Received{hwnd, message, wParam, lParam});
  if (message == WM_TIMER && wParam == 1) KillTimer(killTarget, 2);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

TEST_F(Timers, ADueTimerFiresOncePerRoundAndThenWaitsAWholeInterval) {
  HWND window = topLevel();
  ASSERT_EQ(SetTimer(window, 2, 20, nullptr), 2u);
  received().clear();
  Win32AdvanceClock(19);
  EXPECT_EQ(Win32FireTimers(), 0);
  // The clock has now moved 119 ms, over five intervals of 20, yet one tick fires. The next is
  // counted from this round, at 139.
  Win32AdvanceClock(100);  // missed ticks are not made up, as on Windows
  EXPECT_EQ(Win32FireTimers(), 1);
  EXPECT_EQ(Win32FireTimers(), 0);
  Win32AdvanceClock(20);
  EXPECT_EQ(Win32FireTimers(), 1);
  EXPECT_EQ(firedTimerIds(window), (std::vector<WPARAM>{2, 2}));
  ASSERT_TRUE(KillTimer(window, 2));
  // The timer is gone, so killing it again reports failure.
  EXPECT_FALSE(KillTimer(window, 2));
  Win32AdvanceClock(1000);
  EXPECT_EQ(Win32FireTimers(), 0);
}

TEST_F(Timers, TimersFireEarliestFirstAndSettingAnIdAgainRestartsIt) {
  HWND window = topLevel();
  SetTimer(window, 1, 50, nullptr);
  SetTimer(window, 2, 30, nullptr);
  // Timer 2 is overdue at 40, but no round runs, so setting it again drops that tick.
  Win32AdvanceClock(40);
  SetTimer(window, 2, 30, nullptr);  // now due at 70
  Win32AdvanceClock(40);
  received().clear();
  // At 80 both are due: timer 1 since 50, timer 2 since 70, so the order follows the due time.
  EXPECT_EQ(Win32FireTimers(), 2);
  EXPECT_EQ(firedTimerIds(window), (std::vector<WPARAM>{1, 2}));
}

TEST_F(Timers, ATimerKilledByAnEarlierHandlerOfTheSameRoundDoesNotFire) {
  WNDCLASSA cls{};
  cls.lpfnWndProc = killingProc;
  cls.hInstance = testModule();
  cls.lpszClassName = "Killing";
  RegisterClassA(&cls);
  killTarget = CreateWindowExA(0, "Killing", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, testModule(), nullptr);
  SetTimer(killTarget, 1, 10, nullptr);
  SetTimer(killTarget, 2, 20, nullptr);
  // At 30 both timers, due at 10 and 20, belong to one round, so a list fixed at its start would
  // still fire timer 2.
  Win32AdvanceClock(30);
  received().clear();
  EXPECT_EQ(Win32FireTimers(), 1);
  EXPECT_EQ(firedTimerIds(killTarget), std::vector<WPARAM>{1});
}

TEST_F(Timers, TimerProceduresAndThreadTimersAndTheMessageQueue) {
  procCalls = 0;
  // Without a window the system chooses the id and returns it; that value is needed to kill the
  // timer.
  const UINT_PTR id = SetTimer(nullptr, 0, 10, countingTimerProc);
  EXPECT_NE(id, 0u);
  Win32AdvanceClock(10);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(msg.wParam, id);
  // The message carries the timer procedure, so dispatching calls it instead of a window
  // procedure.
  DispatchMessageA(&msg);
  EXPECT_EQ(procCalls, 1);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "taken from the queue means rescheduled";
  EXPECT_TRUE(KillTimer(nullptr, id));
}

TEST_F(Timers, OnlyTheOwningThreadFiresAWindowsTimersAndDestructionEndsThem) {
  HWND window = topLevel();
  SetTimer(window, 5, 10, nullptr);
  Win32AdvanceClock(10);
  // Starts at -1, so that a result of 0 must come from the other thread.
  int firedElsewhere = -1;
  std::thread other([&] { firedElsewhere = Win32FireTimers(); });
  other.join();
  EXPECT_EQ(firedElsewhere, 0);
  DestroyWindow(window);
  // The timer was due and had not fired, so the destruction alone is what ends it.
  EXPECT_EQ(Win32FireTimers(), 0);
}

TEST_F(Timers, ThePerformanceCounterFollowsTheClockInTicksOfItsFrequency) {
  LARGE_INTEGER frequency{};
  LARGE_INTEGER before{};
  LARGE_INTEGER after{};
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  ASSERT_TRUE(QueryPerformanceCounter(&before));
  ASSERT_TRUE(QueryPerformanceCounter(&after));
  EXPECT_EQ(after.QuadPart, before.QuadPart);  // the manual clock stands still
  Win32AdvanceClock(250);
  ASSERT_TRUE(QueryPerformanceCounter(&after));
  // 250 ms is a quarter of a second, so the counter moves by a quarter of its ticks per second.
  EXPECT_EQ(after.QuadPart - before.QuadPart, frequency.QuadPart / 4);
  EXPECT_FALSE(QueryPerformanceCounter(nullptr));

  // The real clock stays on for the rest of the test. Two readings in a row may be equal, so the
  // check allows that.
  Win32UseRealClock();
  ASSERT_TRUE(QueryPerformanceCounter(&before));
  ASSERT_TRUE(QueryPerformanceCounter(&after));
  EXPECT_GE(after.QuadPart, before.QuadPart);
}
