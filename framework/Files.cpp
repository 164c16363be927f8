#include "framework/Files.h"

#include <sys/stat.h>

#include <fstream>

#include <boost/filesystem/operations.hpp>

namespace vessaloft {

namespace fs = boost::filesystem;

bool fileExists(const fs::path& path) {
#if defined(_WIN32)
  struct _stat64 info;
  return _wstat64(path.c_str(), &info) == 0;
#else
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
#endif
}

bool ensureFileExists(const fs::path& path) {
  // An empty path would name a file in the working folder.
  if (path.empty()) {
    return false;
  }
  const fs::path folder = path.parent_path();
  if (!folder.empty()) {
    boost::system::error_code error;
    fs::create_directories(folder, error);
    if (error) {
      return false;
    }
  }
  // The path's own text: UTF-16 on Windows, where narrow text would be read in
  // the ANSI code page.
  std::ofstream file(path.c_str(), std::ios::out | std::ios::app);
  if (!file.is_open()) {
    return false;
  }
  file.close();
  return true;
}

}  // namespace vessaloft
