/*
 * Implements the simulator's system calls with the POSIX loader, mkdtemp and getpid.
 */
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>

#include "sim/driver/SystemCalls.h"

namespace sim::os {

const char* libraryExtension() { return ".so"; }

void* loadLibrary(const std::string& path, std::string& error) {
  // Clears any older error, so that the text read after a failure belongs to this dlopen.
  dlerror();
  // RTLD_NOW makes an unresolved symbol fail here rather than at a later call; RTLD_NODELETE keeps
  // the library mapped even after a dlclose.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!library) {
    const char* reason = dlerror();
    error = reason ? reason : "unknown loader error";
  }
  return library;
}

void* librarySymbol(void* library, const char* name) { return dlsym(library, name); }

std::filesystem::path makeTemporaryFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  // mkdtemp replaces the six X in place, so afterwards the string holds the real folder name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("simulated REAPER: cannot make a temporary folder");
  return pattern;
}

int processId() { return static_cast<int>(getpid()); }

std::filesystem::path pathFromUtf8(const std::string& text) { return text; }

std::string utf8FromPath(const std::filesystem::path& path) { return path.string(); }

}  // namespace sim::os
