// Temporary folders standing in for the folders that Windows and REAPER
// report, so that tests never touch the working folder or the user's own.
#pragma once

#include <string>

#include <boost/filesystem.hpp>

#include "platform/reaper/ReaperApi.h"
#include "platform/win32/win32.h"

namespace testing_folders {

// A fresh folder, removed with everything in it at the end of its scope.
class TempFolder {
 public:
  TempFolder()
      : path(boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("gridlark-%%%%-%%%%-%%%%")) {
    boost::filesystem::create_directories(path);
  }
  ~TempFolder() {
    boost::system::error_code ignored;
    boost::filesystem::remove_all(path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const boost::filesystem::path path;
};

// Which folders the fake system and REAPER know.
struct KnownFolders {
  bool appData = true;
  bool commonAppData = true;
  bool resource = true;
  bool exe = true;
};

// Points the special folders and REAPER's resource and program folders at
// subfolders "appdata", "common", "resource" and "exe" of a temporary folder,
// or of a folder of the given name (UTF-8) in it (the subfolders themselves
// are not created). At the end the special folders
// are forgotten and REAPER's getters are put back as they were.
class FakeFolders {
 public:
  explicit FakeFolders(KnownFolders known = {}, const std::string& userName = "")
      : savedResourcePath(GetResourcePath), savedExePath(GetExePath), base(root.path / userName) {
    setSpecialFolder(CSIDL_APPDATA, known.appData ? appData() : boost::filesystem::path());
    setSpecialFolder(CSIDL_COMMON_APPDATA, known.commonAppData ? commonAppData() : boost::filesystem::path());
    resourceText() = known.resource ? resource().string() : std::string();
    exeText() = known.exe ? exe().string() : std::string();
    GetResourcePath = known.resource ? +[]() -> const char* { return resourceText().c_str(); } : nullptr;
    GetExePath = known.exe ? +[]() -> const char* { return exeText().c_str(); } : nullptr;
  }
  ~FakeFolders() {
    Win32SetSpecialFolder(CSIDL_APPDATA, nullptr);
    Win32SetSpecialFolder(CSIDL_COMMON_APPDATA, nullptr);
    GetResourcePath = savedResourcePath;
    GetExePath = savedExePath;
  }
  FakeFolders(const FakeFolders&) = delete;
  FakeFolders& operator=(const FakeFolders&) = delete;

  boost::filesystem::path appData() const { return base / "appdata"; }
  boost::filesystem::path commonAppData() const { return base / "common"; }
  boost::filesystem::path resource() const { return base / "resource"; }
  boost::filesystem::path exe() const { return base / "exe"; }

 private:
  static void setSpecialFolder(int csidl, const boost::filesystem::path& folder) {
    Win32SetSpecialFolder(csidl, folder.empty() ? nullptr : folder.string().c_str());
  }
  static std::string& resourceText() {
    static std::string text;
    return text;
  }
  static std::string& exeText() {
    static std::string text;
    return text;
  }

  const ReaperFn_GetResourcePath savedResourcePath;
  const ReaperFn_GetExePath savedExePath;
  TempFolder root;
  const boost::filesystem::path base;
};

// Runs the scope with a fresh temporary working folder, to show that nothing
// is written into the working folder.
class WorkingFolderGuard {
 public:
  WorkingFolderGuard() : previous(boost::filesystem::current_path()) { boost::filesystem::current_path(folder.path); }
  ~WorkingFolderGuard() { boost::filesystem::current_path(previous); }
  WorkingFolderGuard(const WorkingFolderGuard&) = delete;
  WorkingFolderGuard& operator=(const WorkingFolderGuard&) = delete;

  bool isEmpty() const { return boost::filesystem::is_empty(folder.path); }

 private:
  TempFolder folder;
  const boost::filesystem::path previous;
};

inline std::string readFile(const boost::filesystem::path& path) {
  std::string text;
  boost::filesystem::load_string_file(path, text);
  return text;
}

inline void writeFile(const boost::filesystem::path& path, const std::string& text) {
  boost::filesystem::create_directories(path.parent_path());
  boost::filesystem::save_string_file(path, text);
}

}  // namespace testing_folders
