// Where the plug-in keeps and finds its own files outside REAPER projects:
// the settings file, the user guide, controller templates. Folders that
// cannot be found are passed over, so nothing lands in the working folder.
#pragma once

#include <string>
#include <vector>

#include <boost/filesystem/path.hpp>

namespace gridlark {

// The folder of the plug-in's files inside each data folder.
inline constexpr const char* productFolderName = "Gridlark";

// A file the plug-in writes, created empty when missing; empty when no folder
// could hold it.
boost::filesystem::path getDataFilePath(const std::string& name);
std::string getSettingsFilePath();
// A file shipped with the plug-in; empty when absent. Nothing is created.
boost::filesystem::path findDataFile(const std::string& name);
std::string getUserGuidePath();
// The files of a subfolder of the data folders; a file in an earlier folder
// hides one of the same name in a later folder.
std::vector<boost::filesystem::path> listDataFiles(const std::string& subfolder);

}  // namespace gridlark
