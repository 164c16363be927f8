// The folders of a simulated REAPER installation, made afresh in a temporary
// folder for each session and removed with it:
//   <root>/appdata               the user's application data folder
//   <root>/appdata/REAPER        REAPER's resource folder (GetResourcePath),
//                                holding REAPER.ini (an empty [REAPER]
//                                section at first: plug-ins run natively)
//                                and the bridge ini files once written
//   <root>/commonappdata         application data shared by all users
//   <root>/program               REAPER's program folder (GetExePath)
// Each may be pointed elsewhere by a test, and all of them together into a
// folder of a given name (see placeIn). The window system's special
// folders (CSIDL_APPDATA, CSIDL_COMMON_APPDATA) follow these while the
// session lasts, and are forgotten with it.
#pragma once

#include <string>

namespace sim {

// REAPER answers folders with the system's own separator; a file dialog on
// Windows does not start in a folder written with forward slashes.
#if defined(_WIN32)
inline constexpr const char* kSeparator = "\\";
#else
inline constexpr const char* kSeparator = "/";
#endif

class Folders {
 public:
  Folders();
  ~Folders();
  Folders(const Folders&) = delete;
  Folders& operator=(const Folders&) = delete;

  const std::string& root() const { return root_; }
  const std::string& appData() const { return appData_; }
  const std::string& commonAppData() const { return commonAppData_; }
  const std::string& resource() const { return resource_; }
  const std::string& program() const { return program_; }

  void setAppData(const std::string& path);
  void setCommonAppData(const std::string& path);
  void setResource(const std::string& path) { resource_ = path; }
  void setProgram(const std::string& path) { program_ = path; }
  // Moves the application data folders (with the resource folder in the
  // user's), the program folder and the project folder into a folder of that
  // name (UTF-8) in the root, as on a machine whose user is so named.
  void placeIn(const std::string& name);

  // The folder of every project (GetProjectPathEx): the projects are
  // never saved, so REAPER's default for new projects.
  std::string projectFolder() const { return base_ + kSeparator + "project"; }

  // REAPER's own settings files, where REAPER keeps them.
  std::string reaperIni() const { return resource_ + kSeparator + "REAPER.ini"; }
  std::string vstBridgeIni(int bits) const {
    return appData_ + kSeparator + "REAPER" + kSeparator + "reaper-vstbridge" + std::to_string(bits) + ".ini";
  }

 private:
  std::string root_;
  std::string base_;  // the folder that holds the others: the root, or one placed in it
  std::string appData_;
  std::string commonAppData_;
  std::string resource_;
  std::string program_;
};

// Sets `key` in `section` of an ini file, creating the file, its folder and
// the section when needed. A test's way to write REAPER's settings.
void writeIniValue(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value);
// The value of `key` in `section`, as written (not trimmed); empty when absent.
std::string readIniValue(const std::string& path, const std::string& section, const std::string& key);

}  // namespace sim
