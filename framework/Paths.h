// Folders of Windows and REAPER, and path texts. An empty path or text means
// that the folder is not known; callers test for it before joining.
#pragma once

#include <string>

#include <boost/filesystem/path.hpp>

namespace vessaloft {

boost::filesystem::path getAppDataPath();
boost::filesystem::path getCommonAppDataPath();
boost::filesystem::path getReaperResourcePath();
boost::filesystem::path getExePath();
// The "REAPER" folder in the user's application data folder.
boost::filesystem::path getAppDataReaperPath();
std::string getVstBridge32IniPath();
std::string getVstBridge64IniPath();
// REAPER keeps a "reaper.ini" beside its program.
bool isPortableInstall();

// The platform's separator: "\" on Windows, "/" elsewhere.
std::string pathSeparator();
// a + separator + b, always exactly one separator inserted.
std::string joinPath(const std::string& a, const std::string& b);
// A relative path is joined to base; an absolute one is kept as it is.
std::string resolvePath(const std::string& base, const std::string& path);
// Absolute: a drive letter with a colon, a leading separator or a UNC prefix.
bool isRelativePath(const std::string& path);

}  // namespace vessaloft
