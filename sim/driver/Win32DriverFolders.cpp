// The special folders a session chose stand in for the user's: the adopted
// modules ask the driver, which fails for a folder nobody set, as the headless
// window system does, so that nothing outside a session's folders is touched.
#include "sim/driver/Driver.h"

#include <cstring>
#include <map>
#include <string>

#include "sim/driver/Win32DriverHooks.h"

namespace sim::win32driver {

namespace {

std::map<int, std::string>& folders() {
  static std::map<int, std::string> chosen;
  return chosen;
}

}  // namespace

HRESULT WINAPI simulatedSHGetFolderPathA(HWND, int csidl, HANDLE, DWORD, LPSTR path) {
  const auto found = folders().find(csidl & ~CSIDL_FLAG_MASK);
  if (!path || found == folders().end() || found->second.size() >= MAX_PATH) return E_FAIL;
  std::memcpy(path, found->second.c_str(), found->second.size() + 1);
  return S_OK;
}

}  // namespace sim::win32driver

void Win32SetSpecialFolder(int csidl, const char* path) {
  if (path) {
    sim::win32driver::folders()[csidl] = path;
  } else {
    sim::win32driver::folders().erase(csidl);
  }
}
