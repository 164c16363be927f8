#include "sim/reaper/Docker.h"

#include <algorithm>

#include "sim/host/WindowClass.h"

namespace sim {

namespace {

constexpr const char* kDockerClass = "GridlarkSimDocker";
// Where the docker sits on the simulated screen, below the arrange view.
constexpr int kDockerX = 0;
constexpr int kDockerY = 600;

// Wholly on the screen: what lies beyond it is never drawn on Windows.
int dockerTop(int height) { return std::max(0, std::min(kDockerY, GetSystemMetrics(SM_CYSCREEN) - height)); }

}  // namespace

Docker::~Docker() {
  if (host_ && IsWindow(host_)) DestroyWindow(host_);
}

void Docker::add(HWND window, const std::string& title, const std::string& ident) {
  if (!available_ || !window || indexOf(window) >= 0) return;
  windows_.push_back({window, title, ident, false});
}

// The window fills the docker, which takes the window's size.
void Docker::activate(HWND window) {
  const int index = indexOf(window);
  if (index < 0) return;
  RECT rect{};
  GetWindowRect(window, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  ensureHost(width, height);
  for (DockedWindow& docked : windows_) {
    if (docked.active && docked.window != window && IsWindow(docked.window)) ShowWindow(docked.window, SW_HIDE);
    docked.active = docked.window == window;
  }
  SetWindowLongA(window, GWL_STYLE, WS_CHILD | WS_VISIBLE);
  SetParent(window, host_);
  // Windows keeps a window's frame (a top-level window's title bar) until it
  // is told that the style changed. The window fills the docker.
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  ShowWindow(window, SW_SHOW);
}

// REAPER hands the window back as a free window; whoever owns it decides
// what becomes of it.
void Docker::remove(HWND window) {
  const int index = indexOf(window);
  if (index < 0) return;
  windows_.erase(windows_.begin() + index);
  if (!IsWindow(window)) return;
  ShowWindow(window, SW_HIDE);
  SetParent(window, nullptr);
  SetWindowLongA(window, GWL_STYLE, 0);
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

int Docker::indexOf(HWND window) const {
  if (!window) return -1;
  const auto found = std::find_if(windows_.begin(), windows_.end(),
                                  [window](const DockedWindow& docked) { return docked.window == window; });
  return found == windows_.end() ? -1 : static_cast<int>(found - windows_.begin());
}

std::vector<std::string> Docker::takeDestroyedEntries() {
  std::vector<std::string> idents;
  std::erase_if(windows_, [&idents](const DockedWindow& docked) {
    if (IsWindow(docked.window)) return false;
    idents.push_back(docked.ident);
    return true;
  });
  return idents;
}

const DockedWindow* Docker::find(const std::string& ident) const {
  const auto found = std::find_if(windows_.begin(), windows_.end(),
                                  [&ident](const DockedWindow& docked) { return docked.ident == ident; });
  return found == windows_.end() ? nullptr : &*found;
}

void Docker::ensureHost(int width, int height) {
  if (host_ && IsWindow(host_)) {
    SetWindowPos(host_, nullptr, kDockerX, dockerTop(height), width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  registerWindowClass(kDockerClass, DefWindowProcA);
  host_ = CreateWindowExA(0, kDockerClass, "Docker", WS_POPUP | WS_VISIBLE, kDockerX, dockerTop(height), width,
                          height, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace sim
