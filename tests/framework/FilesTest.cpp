/*
 * Checks in temporary folders that ensureFileExists creates a missing file with its parent
 * folders, leaves an existing one as it is, and answers false where no file can be.
 */
#include "framework/Files.h"

#include <gtest/gtest.h>

#include "tests/framework/TestFolders.h"

namespace vessaloft {
namespace {

using testing_folders::readFile;
using testing_folders::TempFolder;
using testing_folders::WorkingFolderGuard;
using testing_folders::writeFile;

TEST(Files, anExistingFileKeepsItsContent) {
  const TempFolder temp;
  const auto file = temp.path / "settings.ini";
  writeFile(file, "[main]\nminBpm=90\n");
  EXPECT_TRUE(fileExists(file));
  EXPECT_TRUE(ensureFileExists(file));
  EXPECT_EQ(readFile(file), "[main]\nminBpm=90\n");
}

TEST(Files, missingFoldersAndTheFileAreCreatedEmpty) {
  const TempFolder temp;
  const auto file = temp.path / "a" / "b" / "settings.ini";
  EXPECT_FALSE(fileExists(file));
  EXPECT_TRUE(ensureFileExists(file));
  EXPECT_TRUE(fileExists(file));
  EXPECT_EQ(readFile(file), "");
  // fileExists answers true for folders too, while ensureFileExists refuses a folder, as
  // failuresAnswerFalse shows.
  EXPECT_TRUE(fileExists(temp.path / "a"));
}

TEST(Files, failuresAnswerFalse) {
  const TempFolder temp;
  writeFile(temp.path / "plain", "x");
  EXPECT_FALSE(ensureFileExists(temp.path / "plain" / "below" / "settings.ini"));
  EXPECT_FALSE(ensureFileExists(temp.path));
  EXPECT_FALSE(fileExists(temp.path / "missing"));

  // An empty name could end up in the working folder, so that is a fresh one here, and its
  // emptiness shows that nothing was made.
  const WorkingFolderGuard workingFolder;
  EXPECT_FALSE(ensureFileExists(""));
  EXPECT_FALSE(fileExists(""));
  EXPECT_TRUE(workingFolder.isEmpty());
}

}  // namespace
}  // namespace vessaloft
