/*
 * Looks up folders from the Windows shell and from REAPER, and joins and classifies path texts. A
 * failed lookup becomes an empty path, which is handed up through the functions built on it
 * instead of being joined to a name. The text helpers at the end work on the characters alone and
 * do not touch the file system.
 */
#include "framework/Paths.h"

#include <cctype>

#include <boost/filesystem/operations.hpp>

#include "framework/PathText.h"
#include "kit/WideText.h"
#include "platform/reaper/ReaperApi.h"
#include "platform/win32/win32.h"

namespace vessaloft {

namespace fs = boost::filesystem;

namespace {

fs::path getSpecialFolder(int csidl) {
  WCHAR buffer[MAX_PATH] = {};
  // The shell answers S_FALSE for a valid folder ID whose folder does not exist, so only S_OK
  // counts as known.
  if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer) != S_OK) {
    return {};
  }
  return pathFromUtf8(Utf8FromWide(buffer));
}

// REAPER answers its folders in UTF-8.
fs::path pathFromReaper(const char* (*getter)()) {
  // REAPER's functions are pointers that stay null until the API is bound.
  const char* text = getter ? getter() : nullptr;
  return text ? pathFromUtf8(text) : fs::path();
}

std::string bridgeIniPath(const char* fileName) {
  const fs::path folder = getAppDataReaperPath();
  return folder.empty() ? std::string() : utf8FromPath(folder / fileName);
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

fs::path getAppDataPath() { return getSpecialFolder(CSIDL_APPDATA); }

fs::path getCommonAppDataPath() { return getSpecialFolder(CSIDL_COMMON_APPDATA); }

fs::path getReaperResourcePath() { return pathFromReaper(GetResourcePath); }

fs::path getExePath() { return pathFromReaper(GetExePath); }

fs::path getAppDataReaperPath() {
  const fs::path appData = getAppDataPath();
  // Joining onto an empty path would yield the relative path "REAPER", which resolves in the
  // working folder.
  return appData.empty() ? fs::path() : appData / "REAPER";
}

std::string getVstBridge32IniPath() { return bridgeIniPath("reaper-vstbridge32.ini"); }

std::string getVstBridge64IniPath() { return bridgeIniPath("reaper-vstbridge64.ini"); }

bool isPortableInstall() {
  const fs::path exeFolder = getExePath();
  // Without a program folder the name would be looked up in the working folder.
  if (exeFolder.empty()) {
    return false;
  }
  // With an error code, status reports a failure instead of throwing, and exists then answers
  // false for it.
  boost::system::error_code error;
  return fs::exists(fs::status(exeFolder / "reaper.ini", error));
}

// On Windows the preferred separator is a wide character, hence the cast.
std::string pathSeparator() { return std::string(1, static_cast<char>(fs::path::preferred_separator)); }

std::string joinPath(const std::string& a, const std::string& b) { return a + pathSeparator() + b; }

// With base "D:/lib", "kits/a" is appended after a separator while "E:/a" comes back unchanged. An
// empty path counts as relative and gives the base with a trailing separator.
std::string resolvePath(const std::string& base, const std::string& path) {
  return isRelativePath(path) ? joinPath(base, path) : path;
}

bool isRelativePath(const std::string& path) {
  // The length test comes first so that path[1] exists. Only the two characters are checked, so
  // "C:kits" counts as absolute too.
  const bool hasDrive = path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
  // A UNC prefix begins with a separator too.
  const bool hasRoot = !path.empty() && isSeparator(path[0]);
  return !hasDrive && !hasRoot;
}

}  // namespace vessaloft
