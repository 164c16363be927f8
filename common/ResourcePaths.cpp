/*
 * Resolves the plug-in's own files to paths inside the product folder of a few base folders. Each
 * lookup tries its bases in a fixed order and gives an empty path when a base is unknown or the
 * file is absent, so callers test for empty instead of catching errors. Only getDataFilePath, and
 * getSettingsFilePath through it, can create a file.
 */
#include "common/ResourcePaths.h"

#include <algorithm>
#include <set>

#include <boost/filesystem/operations.hpp>

#include "framework/Files.h"
#include "framework/PathText.h"
#include "framework/Paths.h"

namespace gridlark {

namespace fs = boost::filesystem;

namespace {

// The product folder in a base folder; empty when the base is unknown.
fs::path productFolderIn(const fs::path& base) { return base.empty() ? fs::path() : base / productFolderName; }

fs::path writableFileIn(const fs::path& base, const std::string& name) {
  const fs::path folder = productFolderIn(base);
  // Joining an empty folder with the name would give a relative path, resolved against the working
  // folder.
  if (folder.empty()) {
    return {};
  }
  const fs::path file = folder / name;
  return vessaloft::ensureFileExists(file) ? file : fs::path();
}

fs::path existingFileIn(const fs::path& base, const std::string& name) {
  const fs::path folder = productFolderIn(base);
  if (folder.empty()) {
    return {};
  }
  const fs::path file = folder / name;
  return vessaloft::fileExists(file) ? file : fs::path();
}

// The order is the precedence: listDataFiles keeps the first file it meets of each name.
std::vector<fs::path> dataFolderBases() {
  if (vessaloft::isPortableInstall()) {
    return {vessaloft::getReaperResourcePath()};
  }
  return {vessaloft::getCommonAppDataPath(), vessaloft::getReaperResourcePath(), vessaloft::getAppDataPath()};
}

// Sorted, so that every run sees a folder's files in the same order.
std::vector<fs::path> entriesOf(const fs::path& folder) {
  std::vector<fs::path> entries;
  boost::system::error_code error;
  fs::directory_iterator it(folder, error);
  // A missing folder sets the error at construction and yields no entries; an error midway ends
  // the walk with those read so far.
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    entries.push_back(it->path());
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace

// A portable install falls through to the lookups below when its own folder cannot hold the file.
fs::path getDataFilePath(const std::string& name) {
  const fs::path resourceFolder = vessaloft::getReaperResourcePath();
  if (vessaloft::isPortableInstall()) {
    if (fs::path file = writableFileIn(resourceFolder, name); !file.empty()) {
      return file;
    }
  }
  // A file kept from an earlier installation wins.
  if (fs::path file = existingFileIn(vessaloft::getAppDataPath(), name); !file.empty()) {
    return file;
  }
  return writableFileIn(resourceFolder, name);
}

std::string getSettingsFilePath() { return vessaloft::utf8FromPath(getDataFilePath("settings.ini")); }

fs::path findDataFile(const std::string& name) {
  if (vessaloft::isPortableInstall()) {
    if (fs::path file = existingFileIn(vessaloft::getReaperResourcePath(), name); !file.empty()) {
      return file;
    }
  }
  // The user's application data folder is not searched here, though listDataFiles includes it.
  return existingFileIn(vessaloft::getCommonAppDataPath(), name);
}

std::string getUserGuidePath() { return vessaloft::utf8FromPath(findDataFile("gridlark-user-guide.pdf")); }

std::vector<fs::path> listDataFiles(const std::string& subfolder) {
  std::vector<fs::path> kept;
  std::set<fs::path> keptNames;
  for (const fs::path& base : dataFolderBases()) {
    const fs::path folder = productFolderIn(base);
    if (folder.empty()) {
      continue;
    }
    for (const fs::path& entry : entriesOf(folder / subfolder)) {
      // The insert fails for a name already kept, so the result is sorted within each folder but
      // not across folders.
      if (keptNames.insert(entry.filename()).second) {
        kept.push_back(entry);
      }
    }
  }
  return kept;
}

}  // namespace gridlark
