// Dropped files: a drop handle holds the paths and the drop point until the
// receiver releases it with DragFinish.
#include <algorithm>

#include "platform/win32/Win32State.h"

namespace win32sim {

namespace {

struct Drop {
  std::vector<std::string> paths;
  POINT point{};
  bool inClientArea = true;
};

std::map<uintptr_t, Drop>& drops() {
  static auto* all = new std::map<uintptr_t, Drop>;  // outlives the teardown of every module
  return *all;
}

}  // namespace

void resetDrops() {
  Guard guard;
  drops().clear();
}

}  // namespace win32sim

using namespace win32sim;

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  Guard guard;
  auto window = findWindow(hwnd);
  if (!window) return;
  if (accept) {
    window->exStyle |= WS_EX_ACCEPTFILES;
  } else {
    window->exStyle &= ~static_cast<DWORD>(WS_EX_ACCEPTFILES);
  }
}

namespace {

// The path in the caller's form; without a buffer, its length.
template <typename Char>
UINT queryFile(HDROP drop, UINT index, Char* file, UINT size) {
  Guard guard;
  auto it = drops().find(handleValue(drop));
  if (it == drops().end()) return 0;
  const auto& paths = it->second.paths;
  // This index asks for the number of paths, so it is tested before the range check that would
  // reject it.
  if (index == 0xFFFFFFFF) return static_cast<UINT>(paths.size());
  if (index >= paths.size()) return 0;
  if (!file) return static_cast<UINT>(callerForm(paths[index], Char{}).size());
  return static_cast<UINT>(copyInCallerForm(paths[index], file, size));
}

}  // namespace

UINT DragQueryFileA(HDROP drop, UINT index, LPSTR file, UINT size) { return queryFile(drop, index, file, size); }

UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR file, UINT size) { return queryFile(drop, index, file, size); }

BOOL DragQueryPoint(HDROP drop, LPPOINT point) {
  Guard guard;
  auto it = drops().find(handleValue(drop));
  // FALSE has two meanings: for an unknown drop or a null pointer nothing is written, while for a
  // point outside the client area the point is still filled in.
  if (it == drops().end() || !point) return FALSE;
  *point = it->second.point;
  return it->second.inClientArea ? TRUE : FALSE;
}

void DragFinish(HDROP drop) {
  Guard guard;
  drops().erase(handleValue(drop));
}

BOOL Win32DropFiles(HWND hwnd, const char* const* paths, int count, int x, int y) {
  HWND receiver = nullptr;
  HDROP drop = nullptr;
  {
    Guard guard;
    POINT screen{x, y};
    // The drop goes to the nearest window that accepts files, starting with the target itself and
    // climbing through its parents. Without one, no handle is made.
    for (auto window = findWindow(hwnd); window; window = findWindow(window->parent)) {
      if (window->exStyle & WS_EX_ACCEPTFILES) {
        receiver = window->handle;
        break;
      }
    }
    if (!receiver) return FALSE;
    // The point arrives in the target's client coordinates and passes through screen coordinates
    // to the receiver's. With a child's client area at (20, 30) in its parent's, (5, 5) becomes
    // (25, 35) for the parent.
    ClientToScreen(hwnd, &screen);
    Drop data;
    // A null entry becomes an empty path, so the later paths keep their indexes.
    for (int i = 0; paths && i < count; ++i) data.paths.push_back(paths[i] ? paths[i] : "");
    data.point = screen;
    ScreenToClient(receiver, &data.point);
    RECT client;
    GetClientRect(receiver, &client);
    data.inClientArea = PtInRect(&client, data.point) != FALSE;
    const uintptr_t value = newHandleValue();
    drops()[value] = std::move(data);
    drop = toHandle<HDROP>(value);
  }
  // Sent after the Guard's scope has ended, with the drop already stored, so the receiver can
  // query it at once. The entry stays in the map after this returns until DragFinish or resetDrops
  // removes it; Win32OpenDropCount counts those that remain.
  SendMessageA(receiver, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
  return TRUE;
}

int Win32OpenDropCount() {
  Guard guard;
  return static_cast<int>(drops().size());
}
