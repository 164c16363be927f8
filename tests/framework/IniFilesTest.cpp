/*
 * Checks readIniString and writeIniString on files in temporary folders: what is cut, what counts
 * as missing, and which file a name reaches.
 */
#include "framework/IniFiles.h"

#include <gtest/gtest.h>

#include "tests/framework/TestFolders.h"

namespace vessaloft {
namespace {

using testing_folders::TempFolder;
using testing_folders::WorkingFolderGuard;
using testing_folders::writeFile;

TEST(IniFiles, valuesAreReadUpToTheBufferAndMissingOnesAreEmpty) {
  const TempFolder temp;
  const std::string file = (temp.path / "REAPER.ini").string();
  writeFile(file, "[REAPER]\nvstbr64=3\nlong=" + std::string(300, 'x') + "\n");
  EXPECT_EQ(readIniString(file, "REAPER", "vstbr64"), "3");
  // A value longer than the buffer is cut without an error: of 300 characters, 254 come back.
  EXPECT_EQ(readIniString(file, "REAPER", "long"), std::string(254, 'x'));
  // A missing key, section or file reads as empty text, so a caller cannot tell it from an empty
  // value.
  EXPECT_EQ(readIniString(file, "REAPER", "vstbr32"), "");
  EXPECT_EQ(readIniString(file, "other", "vstbr64"), "");
  EXPECT_EQ(readIniString((temp.path / "missing.ini").string(), "REAPER", "vstbr64"), "");
}

TEST(IniFiles, writtenValuesAreReadBackAndCreateTheFile) {
  const TempFolder temp;
  const std::string file = (temp.path / "reaper-vstbridge64.ini").string();
  EXPECT_TRUE(writeIniString(file, "vst_dll_options", "Gridlark.so", "0 -1"));
  EXPECT_EQ(readIniString(file, "vst_dll_options", "Gridlark.so"), "0 -1");
}

TEST(IniFiles, aFileInAFolderNamedBeyondAsciiIsWrittenAndReadWhereItIsNamed) {
  const TempFolder temp;
  const boost::filesystem::path folder = temp.path / "J\xC3\xB6rg \xE2\x99\xAB";
  boost::filesystem::create_directories(folder);
  const std::string file = (folder / "settings.ini").string();
  EXPECT_TRUE(writeIniString(file, "main", "minBpm", "90"));
  EXPECT_EQ(readIniString(file, "main", "minBpm"), "90");
  // The raw file is read through its real path, because a name garbled alike by writing and
  // reading would pass the check before. Lines end in CR LF.
  EXPECT_EQ(testing_folders::readFile(folder / "settings.ini"), "[main]\r\nminBpm=90\r\n");
}

TEST(IniFiles, anEmptyFileNameIsNeitherReadNorWritten) {
  const WorkingFolderGuard workingFolder;
  EXPECT_FALSE(writeIniString("", "main", "minBpm", "90"));
  EXPECT_EQ(readIniString("", "main", "minBpm"), "");
  EXPECT_TRUE(workingFolder.isEmpty());
}

}  // namespace
}  // namespace vessaloft
