// REAPER's docker as the plug-ins see it: windows are added under an ident
// with a title, activated (shown in the docker) and removed. The docker is a
// visible window of its own; an activated window becomes its child, so what
// it shows can be read and photographed like any window.
//
// A docker can be made unavailable: it then takes no window, and
// DockIsChildOfDock answers -1 for everything, as REAPER does when its
// docker cannot hold a window.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/win32.h"

namespace sim {

struct DockedWindow {
  HWND window = nullptr;
  std::string title;
  std::string ident;
  bool active = false;
};

class Docker {
 public:
  Docker() = default;
  ~Docker();
  Docker(const Docker&) = delete;
  Docker& operator=(const Docker&) = delete;

  void add(HWND window, const std::string& title, const std::string& ident);
  void activate(HWND window);
  void remove(HWND window);
  // The window's place in the docker; -1 when it is not docked.
  int indexOf(HWND window) const;
  // Entries whose window was destroyed while still in the docker (REAPER
  // would go on using its handle), taken out; their idents.
  std::vector<std::string> takeDestroyedEntries();

  void setAvailable(bool available) { available_ = available; }
  bool isAvailable() const { return available_; }
  const std::vector<DockedWindow>& windows() const { return windows_; }
  const DockedWindow* find(const std::string& ident) const;
  // The docker's own window; null until a window was activated.
  HWND hostWindow() const { return host_; }

 private:
  void ensureHost(int width, int height);

  std::vector<DockedWindow> windows_;
  HWND host_ = nullptr;
  bool available_ = true;
};

}  // namespace sim
