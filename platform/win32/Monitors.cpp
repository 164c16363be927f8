// Monitors with settable rectangles, and the system metrics that follow from
// them. Windows here have no frame or caption, so the frame metrics are 0.
#include <algorithm>
#include <climits>
#include <cstdio>

#include "platform/win32/Win32State.h"

namespace win32sim {

namespace {

// No field marks the primary monitor. It is the first entry in the list, and display names are
// numbered by the same order.
struct Monitor {
  HMONITOR handle = nullptr;
  RECT rect{};
};

std::vector<Monitor>& monitors() {
  static auto* all = new std::vector<Monitor>;  // outlives the teardown of every module
  return *all;
}

// Replaces the whole list and requests a new handle for each monitor, even one whose rectangle is
// unchanged, so code must not keep a handle across a change of layout.
void setMonitors(const std::vector<RECT>& rects) {
  auto& all = monitors();
  all.clear();
  for (const RECT& rect : rects) all.push_back(Monitor{toHandle<HMONITOR>(newHandleValue()), rect});
}

// Fills an empty list with one 1920 by 1080 monitor on first use. Callers rely on this when they
// take front() without a check, so read the list through here rather than through monitors().
std::vector<Monitor>& currentMonitors() {
  if (monitors().empty()) setMonitors({makeRect(0, 0, 1920, 1080)});
  return monitors();
}

long long distanceSquared(const RECT& rect, POINT point) {
  // The right and bottom edges lie outside the rectangle, hence the + 1: with right at 1920, x =
  // 1919 gives 0 and x = 1920 gives 1.
  const long long dx =
      point.x < rect.left ? rect.left - point.x : (point.x >= rect.right ? point.x - rect.right + 1 : 0);
  const long long dy =
      point.y < rect.top ? rect.top - point.y : (point.y >= rect.bottom ? point.y - rect.bottom + 1 : 0);
  return dx * dx + dy * dy;
}

HMONITOR monitorForRect(const RECT& area, DWORD flags) {
  auto& all = currentMonitors();
  const Monitor* best = nullptr;
  long long bestOverlap = 0;
  // The largest overlap wins, and a tie keeps the earlier monitor. With monitors at 0 to 1920 and
  // 1920 to 3840, an area from 1800 to 2100 overlaps them by 120 and 180 columns, so the second is
  // chosen.
  for (const auto& monitor : all) {
    RECT overlap = intersection(monitor.rect, area);
    const long long size =
        rectIsEmpty(overlap) ? 0 : 1LL * (overlap.right - overlap.left) * (overlap.bottom - overlap.top);
    if (size > bestOverlap) {
      bestOverlap = size;
      best = &monitor;
    }
  }
  if (best) return best->handle;
  // The flags matter only from here on, when the area touches no monitor.
  if (flags == MONITOR_DEFAULTTOPRIMARY) return all.front().handle;
  if (flags == MONITOR_DEFAULTTONEAREST) {
    const POINT centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    long long nearest = LLONG_MAX;
    for (const auto& monitor : all) {
      const long long d = distanceSquared(monitor.rect, centre);
      if (d < nearest) {
        nearest = d;
        best = &monitor;
      }
    }
    return best ? best->handle : nullptr;
  }
  return nullptr;
}

RECT virtualScreen() {
  RECT all{};
  for (const auto& monitor : currentMonitors()) all = bounds(all, monitor.rect);
  return all;
}

}  // namespace

RECT primaryMonitorRect() {
  Guard guard;
  return currentMonitors().front().rect;
}

void resetMonitors() {
  Guard guard;
  monitors().clear();
}

}  // namespace win32sim

using namespace win32sim;

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  RECT area;
  if (!GetWindowRect(hwnd, &area)) {
    Guard guard;
    // With no rectangle to measure, "nearest" also falls back to the primary monitor.
    return flags == MONITOR_DEFAULTTONULL ? nullptr : currentMonitors().front().handle;
  }
  // An empty window still sits at a point.
  if (rectIsEmpty(area)) area = makeRect(area.left, area.top, area.left + 1, area.top + 1);
  Guard guard;
  return monitorForRect(area, flags);
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
  Guard guard;
  // The search compares overlapping areas, so the point becomes a rectangle of one pixel. A point
  // on a shared edge belongs to the monitor that starts there.
  return monitorForRect(makeRect(point.x, point.y, point.x + 1, point.y + 1), flags);
}

HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags) {
  if (!rect) return nullptr;
  Guard guard;
  RECT area = rectIsEmpty(*rect) ? makeRect(rect->left, rect->top, rect->left + 1, rect->top + 1) : *rect;
  return monitorForRect(area, flags);
}

BOOL GetMonitorInfoA(HMONITOR monitor, LPMONITORINFO info) {
  // The caller must set cbSize beforehand. It tells which of the two structures was passed, and
  // the cast for the device name below depends on it.
  if (!info || (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFOEXA))) return FALSE;
  Guard guard;
  auto& all = currentMonitors();
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].handle != monitor) continue;
    info->rcMonitor = all[i].rect;
    // No part of a monitor is reserved, so the work area is the whole rectangle.
    info->rcWork = all[i].rect;
    info->dwFlags = i == 0 ? MONITORINFOF_PRIMARY : 0;
    if (info->cbSize == sizeof(MONITORINFOEXA)) {
      std::snprintf(static_cast<MONITORINFOEXA*>(info)->szDevice, CCHDEVICENAME, "\\\\.\\DISPLAY%zu", i + 1);
    }
    return TRUE;
  }
  return FALSE;
}

int GetSystemMetrics(int index) {
  Guard guard;
  const RECT primary = currentMonitors().front().rect;
  const RECT all = virtualScreen();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
      return primary.right - primary.left;
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
      return primary.bottom - primary.top;
    // The origin can be negative: monitors at -1280 to 0 and 0 to 1920 give a left edge of -1280
    // and a width of 3200.
    case SM_XVIRTUALSCREEN:
      return all.left;
    case SM_YVIRTUALSCREEN:
      return all.top;
    case SM_CXVIRTUALSCREEN:
      return all.right - all.left;
    case SM_CYVIRTUALSCREEN:
      return all.bottom - all.top;
    case SM_CMONITORS:
      return static_cast<int>(currentMonitors().size());
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
      return 17;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return 4;
    case SM_CXDRAG:
    case SM_CYDRAG:
      return 4;
    case SM_CYMENU:
      return 20;
    default:
      return 0;
  }
}

void Win32SetMonitors(const RECT* rects, int count) {
  Guard guard;
  std::vector<RECT> list;
  for (int i = 0; rects && i < count; ++i) list.push_back(rects[i]);
  // A null array or a count of zero or less restores the default monitor. Otherwise the first
  // rectangle given becomes the primary.
  if (list.empty()) list.push_back(makeRect(0, 0, 1920, 1080));
  setMonitors(list);
}
