/*
 * Looks the name up before registering, so a class that already exists keeps its first window
 * procedure.
 */
#include "sim/host/WindowClass.h"

namespace sim {

void registerWindowClass(const char* name, WNDPROC procedure) {
  WNDCLASSA existing{};
  if (GetClassInfoA(nullptr, name, &existing)) return;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.lpszClassName = name;
  RegisterClassA(&windowClass);
}

}  // namespace sim
