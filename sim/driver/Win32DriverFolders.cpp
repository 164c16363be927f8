// The special folders a session chose stand in for the user's: the adopted
// modules ask the driver, which fails for a folder nobody set, as the headless
// window system does, so that nothing outside a session's folders is touched.
// The folders are UTF-8; each form of the function answers as Windows would:
// the wide one in UTF-16, the narrow one in the ANSI code page.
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

namespace {

// The folder in UTF-16; false for a folder nobody set.
bool findFolder(int csidl, std::wstring& found) {
  const auto it = folders().find(csidl & ~CSIDL_FLAG_MASK);
  if (it == folders().end()) return false;
  found = wide(it->second);
  return true;
}

}  // namespace

HRESULT WINAPI simulatedSHGetFolderPathW(HWND, int csidl, HANDLE, DWORD, LPWSTR path) {
  std::wstring found;
  if (!path || !findFolder(csidl, found) || found.size() >= MAX_PATH) return E_FAIL;
  std::memcpy(path, found.c_str(), (found.size() + 1) * sizeof(wchar_t));
  return S_OK;
}

HRESULT WINAPI simulatedSHGetFolderPathA(HWND, int csidl, HANDLE, DWORD, LPSTR path) {
  std::wstring found;
  if (!path || !findFolder(csidl, found)) return E_FAIL;
  const int size = WideCharToMultiByte(CP_ACP, 0, found.c_str(), -1, path, MAX_PATH, nullptr, nullptr);
  return size > 0 ? S_OK : E_FAIL;
}

}  // namespace sim::win32driver

void Win32SetSpecialFolder(int csidl, const char* path) {
  if (path) {
    sim::win32driver::folders()[csidl & ~CSIDL_FLAG_MASK] = path;
  } else {
    sim::win32driver::folders().erase(csidl & ~CSIDL_FLAG_MASK);
  }
}
