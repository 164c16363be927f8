// Special folders answer only what the host or a test has named, so that the
// stand-in never writes into a developer's own folders.
#include <filesystem>

#include "platform/win32/Win32State.h"

namespace win32sim {

namespace {

std::map<int, std::string>& specialFolders() {
  static auto* folders = new std::map<int, std::string>;  // outlives the teardown of every module
  return *folders;
}

}  // namespace

void resetFolders() {
  Guard guard;
  specialFolders().clear();
}

}  // namespace win32sim

using namespace win32sim;

namespace {

bool findFolder(int folder, std::string& found) {
  Guard guard;
  auto it = specialFolders().find(folder & ~CSIDL_FLAG_MASK);
  if (it == specialFolders().end()) return false;
  found = it->second;
  return true;
}

template <typename Char>
HRESULT answerFolder(int folder, Char* path) {
  if (!path) return E_INVALIDARG;
  path[0] = Char{};
  std::string found;
  if (!findFolder(folder, found) || callerForm(found, Char{}).size() >= MAX_PATH) return E_FAIL;
  if (folder & CSIDL_FLAG_CREATE) {
    std::error_code error;
    std::filesystem::create_directories(found, error);
    if (error) return E_FAIL;
  }
  copyInCallerForm(found, path, MAX_PATH);
  return S_OK;
}

}  // namespace

HRESULT SHGetFolderPathA(HWND, int folder, HANDLE, DWORD, LPSTR path) { return answerFolder(folder, path); }

HRESULT SHGetFolderPathW(HWND, int folder, HANDLE, DWORD, LPWSTR path) { return answerFolder(folder, path); }

void Win32SetSpecialFolder(int csidl, const char* path) {
  Guard guard;
  if (path) {
    specialFolders()[csidl & ~CSIDL_FLAG_MASK] = path;
  } else {
    specialFolders().erase(csidl & ~CSIDL_FLAG_MASK);
  }
}
