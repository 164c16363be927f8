/*
 * Checks how windows and points are mapped to monitors, and what happens to a monitor handle when
 * the set of monitors shrinks. The test starts on the default single screen, sets two screens side
 * by side, then cuts the list back to the first while a window still lies on the second.
 */
#include "tests/platform/win32/Win32Fixture.h"

using namespace win32test;

namespace {

class Monitors : public Win32Test {};

RECT monitorRectOf(HMONITOR monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // GetMonitorInfo needs cbSize set beforehand; on failure the zeroed rectangle is returned and
  // the test goes on.
  EXPECT_TRUE(GetMonitorInfoA(monitor, &info));
  return info.rcMonitor;
}

}  // namespace

TEST_F(Monitors, WindowsAndPointsMapToTheMonitorTheyAreOn) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  const RECT screens[] = {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}};
  Win32SetMonitors(screens, 2);
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  // The second screen spans 1920 to 3200, so both together are 3200 wide.
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 3200);

  HWND right = topLevel(2500, 100, 100, 100);
  EXPECT_EQ(monitorRectOf(MonitorFromWindow(right, MONITOR_DEFAULTTONEAREST)).left, 1920);
  EXPECT_EQ(monitorRectOf(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)).right, 1920);
  EXPECT_EQ(MonitorFromPoint(POINT{-500, -500}, MONITOR_DEFAULTTONULL), nullptr);
  // x = 5000 lies beyond both screens; the second one, ending at 3200, is nearer.
  EXPECT_EQ(monitorRectOf(MonitorFromPoint(POINT{5000, 10}, MONITOR_DEFAULTTONEAREST)).left, 1920);

  // Fetched before the change, so that the handle outlives its monitor.
  HMONITOR old = MonitorFromWindow(right, MONITOR_DEFAULTTONEAREST);
  Win32SetMonitors(screens, 1);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  EXPECT_FALSE(GetMonitorInfoA(old, &info)) << "a monitor that went away no longer answers";
  MONITORINFOEXA named{};
  named.cbSize = sizeof named;
  // cbSize tells the call that this is the larger structure. The window at x = 2500 is now on no
  // monitor, so the flag picks the primary one.
  EXPECT_TRUE(GetMonitorInfoA(MonitorFromWindow(right, MONITOR_DEFAULTTOPRIMARY), &named));
  EXPECT_EQ(named.dwFlags, static_cast<DWORD>(MONITORINFOF_PRIMARY));
}
