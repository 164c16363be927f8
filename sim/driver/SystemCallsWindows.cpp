/*
 * Implements the simulator's system calls with the Win32 API, and hands each library it loads to
 * the test driver as well.
 */
#include <windows.h>

#include <atomic>
#include <stdexcept>

#include "sim/driver/SystemCalls.h"
#include "sim/driver/Win32DriverHooks.h"

namespace sim::os {

const char* libraryExtension() { return ".dll"; }

void* loadLibrary(const std::string& path, std::string& error) {
  HMODULE library = LoadLibraryA(path.c_str());
  if (!library) {
    error = "LoadLibrary failed with error " + std::to_string(GetLastError());
  } else {
    // Done before the caller gets the handle, so the driver has adopted the module before the
    // caller can look up a symbol in it.
    win32driver::adoptModule(library);
  }
  return reinterpret_cast<void*>(library);
}

void* librarySymbol(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

std::filesystem::path makeTemporaryFolder(const std::string& prefix) {
  // Shared by all calls, so names differ within a process: prefix "demo-" in process 4120 gives
  // "demo-4120-0", then "demo-4120-1".
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::filesystem::path folder =
        base / (prefix + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++));
    // Creation fails if the name exists, so a folder left by an earlier process with the same
    // number is skipped and the next count tried.
    if (CreateDirectoryA(folder.string().c_str(), nullptr)) return folder;
  }
  throw std::runtime_error("simulated REAPER: cannot make a temporary folder");
}

int processId() { return static_cast<int>(GetCurrentProcessId()); }

std::filesystem::path pathFromUtf8(const std::string& text) {
  // The char8_t type is what makes the path constructor decode the bytes as UTF-8.
  return std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size());
}

std::string utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

}  // namespace sim::os
