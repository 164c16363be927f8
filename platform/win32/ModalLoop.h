// Internal to the window-system stand-in: the message loop of a modal call,
// for as long as the object lives (see ModalLoop.cpp).
#pragma once

#include "platform/win32/win32.h"

namespace win32sim {

class ModalLoop {
 public:
  // The class of the modal call's own window: "#32768" for menus, "#32770" for boxes and dialogs.
  ModalLoop(HWND owner, const char* windowClass);
  ~ModalLoop();
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

 private:
  void waitAsScripted();

  HWND window_ = nullptr;
};

}  // namespace win32sim
