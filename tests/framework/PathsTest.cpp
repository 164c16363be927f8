/*
 * Checks two layers: text functions that join, classify and convert paths, and functions that
 * derive folders from what Windows and REAPER report. FakeFolders redirects the sources of the
 * second group for the length of a scope, so each such test must keep one alive while it asks. A
 * source that is unknown has to give an empty path rather than a name relative to the working
 * folder.
 */
#include "framework/Paths.h"
#include "framework/PathText.h"

#include <gtest/gtest.h>

#include "tests/framework/TestFolders.h"

namespace vessaloft {
namespace {

using testing_folders::FakeFolders;
using testing_folders::KnownFolders;
using testing_folders::TempFolder;
using testing_folders::writeFile;

TEST(PathTexts, joiningAndResolving) {
  const std::string s = pathSeparator();
  EXPECT_EQ(s, std::string(1, static_cast<char>(boost::filesystem::path::preferred_separator)));
  struct Case {
    std::string base;
    std::string path;
    std::string resolved;
  };
  // A leading slash or backslash, or one letter and a colon, makes a path absolute on any
  // platform, so "d:rec" stays as it is while "rec:1" is joined to the base. An empty path counts
  // as relative and gives the base with a separator at the end.
  const Case cases[] = {
      {"B", "P", "B" + s + "P"},
      {"B", "rec/takes", "B" + s + "rec/takes"},
      {"B", "", "B" + s},
      {"B", "C:\\Rec", "C:\\Rec"},
      {"B", "d:rec", "d:rec"},
      {"B", "/home/rec", "/home/rec"},
      {"B", "\\Rec", "\\Rec"},
      {"B", "\\\\server\\share\\rec", "\\\\server\\share\\rec"},
      {"B", "rec:1", "B" + s + "rec:1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolvePath(c.base, c.path), c.resolved) << c.path;
    EXPECT_EQ(isRelativePath(c.path), c.resolved != c.path) << c.path;
  }
  // Joining adds one separator blindly, even after an existing one or an empty base.
  EXPECT_EQ(joinPath("A" + s, "b"), "A" + s + s + "b");
  EXPECT_EQ(joinPath("", "b"), s + "b");
}

// A user, a REAPER installation or a profile folder may be named beyond
// ASCII; the folders come whole whatever code page the system reads narrow
// text in.
TEST(Folders, comeFromWindowsAndReaperWhateverTheirNames) {
  for (const std::string userName : {"", "J\xC3\xB6rg \xE2\x99\xAB"}) {
    // Made anew in each round, so the folders of one name are undone before the next is set.
    const FakeFolders folders({}, userName);
    EXPECT_EQ(getAppDataPath(), folders.appData()) << userName;
    EXPECT_EQ(getCommonAppDataPath(), folders.commonAppData());
    EXPECT_EQ(getReaperResourcePath(), folders.resource());
    EXPECT_EQ(getExePath(), folders.exe());
    EXPECT_EQ(getAppDataReaperPath(), folders.appData() / "REAPER");
    EXPECT_EQ(getVstBridge32IniPath(), (folders.appData() / "REAPER" / "reaper-vstbridge32.ini").string());
    EXPECT_EQ(getVstBridge64IniPath(), (folders.appData() / "REAPER" / "reaper-vstbridge64.ini").string());
  }
}

TEST(PathTexts, crossBetweenUtf8AndTheFileSystemWhole) {
  const TempFolder temp;
  const std::string folder = utf8FromPath(temp.path) + pathSeparator() + "M\xC3\xBCsik \xE2\x99\xAB";
  const boost::filesystem::path path = pathFromUtf8(folder);
  EXPECT_EQ(utf8FromPath(path), folder);
  EXPECT_EQ(utf8FromPath(path.filename()), "M\xC3\xBCsik \xE2\x99\xAB");
  boost::filesystem::create_directories(path / "controllers");
  writeFile(path / "controllers" / "pad.json", "{}");
  EXPECT_TRUE(boost::filesystem::is_regular_file(pathFromUtf8(folder + "/controllers/pad.json")));
  EXPECT_TRUE(pathFromUtf8("").empty());
  EXPECT_EQ(utf8FromPath(boost::filesystem::path()), "");
}

TEST(Folders, unknownFoldersAreEmptyAndNothingIsJoinedToThem) {
  // Here REAPER's getters are null pointers, which must be checked before a call.
  const FakeFolders folders(KnownFolders{false, false, false, false});
  EXPECT_TRUE(getAppDataPath().empty());
  EXPECT_TRUE(getCommonAppDataPath().empty());
  EXPECT_TRUE(getReaperResourcePath().empty());
  EXPECT_TRUE(getExePath().empty());
  EXPECT_TRUE(getAppDataReaperPath().empty());
  EXPECT_EQ(getVstBridge32IniPath(), "");
  EXPECT_EQ(getVstBridge64IniPath(), "");
  EXPECT_FALSE(isPortableInstall());
}

TEST(Folders, aReaperIniOfAnyKindBesideTheProgramMeansPortable) {
  const FakeFolders folders;
  EXPECT_FALSE(isPortableInstall());
  // A folder of that name is enough. It has to be removed before the file can be written at the
  // same path.
  boost::filesystem::create_directories(folders.exe() / "reaper.ini");
  EXPECT_TRUE(isPortableInstall());
  boost::filesystem::remove(folders.exe() / "reaper.ini");
  writeFile(folders.exe() / "reaper.ini", "");
  EXPECT_TRUE(isPortableInstall());
}

}  // namespace
}  // namespace vessaloft
