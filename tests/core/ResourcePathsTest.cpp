/*
 * Checks where data files are looked up, listed and created, using fake folders in place of the
 * real ones. Without a portable REAPER, listing prefers the common application data, then the
 * resource folder, then the user's application data; a portable one puts the resource folder first
 * and leaves the user's folder out. The settings file follows another rule: one already kept in
 * the user's application data is used, otherwise it is created in the resource folder. The folders
 * are consulted on each call, so a test can change them halfway and expect a new answer.
 */
#include "common/ResourcePaths.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/IniValue.h"
#include "tests/framework/TestFolders.h"

namespace gridlark {
namespace {

namespace fs = boost::filesystem;
using testing_folders::FakeFolders;
using testing_folders::KnownFolders;
using testing_folders::readFile;
using testing_folders::WorkingFolderGuard;
using testing_folders::writeFile;

// A reaper.ini beside the executable is what marks the installation as portable. The lookup has to
// notice it even when earlier calls were made without it.
void makePortable(const FakeFolders& folders) { writeFile(folders.exe() / "reaper.ini", "[REAPER]\n"); }

TEST(DataFilePath, isCreatedInTheResourceFolder) {
  const FakeFolders folders;
  const fs::path expected = folders.resource() / "Gridlark" / "settings.ini";
  EXPECT_EQ(getDataFilePath("settings.ini"), expected);
  EXPECT_TRUE(fs::is_regular_file(expected));
  EXPECT_EQ(getSettingsFilePath(), expected.string());
}

TEST(DataFilePath, aFileKeptInTheUsersApplicationDataWinsOverAWritableResourceFolder) {
  const FakeFolders folders;
  const fs::path kept = folders.appData() / "Gridlark" / "settings.ini";
  writeFile(kept, "[main]\nminBpm=90\n");
  EXPECT_EQ(getDataFilePath("settings.ini"), kept);
  // Finding the kept file must not leave an empty folder behind in the resource path.
  EXPECT_FALSE(fs::exists(folders.resource() / "Gridlark"));
  EXPECT_EQ(readFile(kept), "[main]\nminBpm=90\n");
}

TEST(DataFilePath, aProfileNamedBeyondAsciiKeepsItsFileAndItsTemplates) {
  const FakeFolders folders({}, "J\xC3\xB6rg \xE2\x99\xAB");
  const fs::path kept = folders.appData() / "Gridlark" / "settings.ini";
  writeFile(kept, "[main]\nminBpm=90\n");
  // The path leaves as a std::string and is opened again from that string by readIniValue, so both
  // conversions have to preserve the non-ASCII folder name.
  EXPECT_EQ(getSettingsFilePath(), kept.string());
  EXPECT_EQ(readIniValue(getSettingsFilePath(), "main", "minBpm"), "90");
  writeFile(folders.resource() / "Gridlark" / "controllers" / "pad.json", "{}");
  const std::vector<fs::path> templates = listDataFiles("controllers");
  ASSERT_EQ(templates.size(), 1u);
  EXPECT_EQ(templates[0], folders.resource() / "Gridlark" / "controllers" / "pad.json");
}

TEST(DataFilePath, aPortableReaperKeepsItInItsResourceFolder) {
  const FakeFolders folders;
  makePortable(folders);
  // This file would win without the portable marker, so the result below shows that the marker
  // overrides it.
  writeFile(folders.appData() / "Gridlark" / "settings.ini", "");
  EXPECT_EQ(getDataFilePath("settings.ini"), folders.resource() / "Gridlark" / "settings.ini");
}

TEST(DataFilePath, isEmptyWhenNoFolderCanHoldItAndTheWorkingFolderStaysUntouched) {
  // Declared outside both blocks, so its final check covers the attempts made in each of them.
  const WorkingFolderGuard workingFolder;
  {
    const FakeFolders folders(KnownFolders{false, false, false, false});
    EXPECT_TRUE(getDataFilePath("settings.ini").empty());
    EXPECT_EQ(getSettingsFilePath(), "");
    EXPECT_EQ(readIniValue(getSettingsFilePath(), "main", "minBpm"), "");
  }
  {
    const FakeFolders folders;
    // A regular file at the folder's path makes it impossible to create anything beneath it.
    writeFile(folders.resource(), "a file where the folder should be");
    EXPECT_TRUE(getDataFilePath("settings.ini").empty());
  }
  EXPECT_TRUE(workingFolder.isEmpty());
}

TEST(DataFiles, shippedFilesAreFoundWithoutCreatingAnything) {
  const FakeFolders folders;
  EXPECT_EQ(getUserGuidePath(), "");
  // A failed search must not create the folder it looked in.
  EXPECT_FALSE(fs::exists(folders.commonAppData()));
  const fs::path guide = folders.commonAppData() / "Gridlark" / "gridlark-user-guide.pdf";
  writeFile(guide, "%PDF");
  EXPECT_EQ(getUserGuidePath(), guide.string());

  makePortable(folders);
  // The portable resource folder has no guide yet, so the search falls through to the common
  // folder.
  EXPECT_EQ(findDataFile("gridlark-user-guide.pdf"), guide);
  const fs::path portableGuide = folders.resource() / "Gridlark" / "gridlark-user-guide.pdf";
  writeFile(portableGuide, "%PDF");
  EXPECT_EQ(findDataFile("gridlark-user-guide.pdf"), portableGuide);
}

// Makes the comparison independent of the order in which files are listed.
std::vector<fs::path> sorted(std::vector<fs::path> paths) {
  std::sort(paths.begin(), paths.end());
  return paths;
}

TEST(DataFiles, aFileInAnEarlierFolderHidesOneOfTheSameNameInALaterFolder) {
  const FakeFolders folders;
  const fs::path common = folders.commonAppData() / "Gridlark" / "controllers";
  const fs::path resource = folders.resource() / "Gridlark" / "controllers";
  const fs::path user = folders.appData() / "Gridlark" / "controllers";
  writeFile(common / "Pad.json", "{}");
  writeFile(resource / "Pad.json", "{}");
  writeFile(resource / "Keys.json", "{}");
  writeFile(user / "Keys.json", "{}");
  writeFile(user / "Mine.json", "{}");
  EXPECT_EQ(sorted(listDataFiles("controllers")),
            sorted({common / "Pad.json", resource / "Keys.json", user / "Mine.json"}));

  makePortable(folders);
  EXPECT_EQ(sorted(listDataFiles("controllers")), sorted({resource / "Keys.json", resource / "Pad.json"}));
}

TEST(DataFiles, unknownFoldersAreNotListed) {
  const WorkingFolderGuard workingFolder;
  // An unknown folder joined as an empty path would give the relative Gridlark/controllers, which
  // resolves against the working folder and would pick up this file.
  writeFile(fs::current_path() / "Gridlark" / "controllers" / "Stray.json", "{}");
  const FakeFolders folders(KnownFolders{false, false, false, true});
  EXPECT_TRUE(listDataFiles("controllers").empty());
}

}  // namespace
}  // namespace gridlark
