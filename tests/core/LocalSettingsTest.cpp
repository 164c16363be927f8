/*
 * Writes small ini files into a temporary folder and checks what LocalSettings and the free read
 * and write functions make of them. The fixture gives each test its own folder and a path to a
 * file that does not exist until a test writes it. The tests then read the file into a settings
 * object, or fetch single keys as raw text or numbers.
 */
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <fstream>
#include <string>

#include "core/LocalSettings.h"
#include "tests/CaseName.h"

namespace gridlark {
namespace {

namespace fs = boost::filesystem;

class LocalSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // unique_path replaces each % with a random hex digit, which keeps test processes running side
    // by side out of each other's files.
    folder = fs::temp_directory_path() / fs::unique_path("gridlark-settings-%%%%-%%%%");
    fs::create_directories(folder);
    path = (folder / "settings.ini").string();
  }
  void TearDown() override { fs::remove_all(folder); }

  // The temporary stream closes at the end of the statement, so the text is on disk before a test
  // reads it. Earlier contents are replaced.
  void writeFile(const std::string& text) { std::ofstream(path) << text; }

  fs::path folder;
  std::string path;
};

TEST_F(LocalSettingsTest, AMissingFileLeavesTheDefaults) {
  LocalSettings settings;
  settings.read(path);
  EXPECT_TRUE(settings.mediaBufferingControlIsEnabled);
  EXPECT_TRUE(settings.anticipativeFxControlIsEnabled);
  EXPECT_TRUE(settings.glueBeforeFillIsEnabled);
  EXPECT_TRUE(settings.keyboardControlIsEnabled);
  EXPECT_EQ(settings.minBpm, 80);
  EXPECT_EQ(settings.maxBpm, 160);
}

struct BpmCase {
  const char* text;
  int expected;
};

// The quotes keep the empty text visible in the printed case.
void PrintTo(const BpmCase& c, std::ostream* os) { *os << "text \"" << c.text << '"'; }

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class MinBpmTextTest : public LocalSettingsTest, public ::testing::WithParamInterface<BpmCase> {};

TEST_P(MinBpmTextTest, ReadsTheLeadingNumberOrKeepsTheDefault) {
  writeFile(std::string("[main]\nminBpm=") + GetParam().text + "\n");
  LocalSettings settings;
  settings.read(path);
  EXPECT_EQ(settings.minBpm, GetParam().expected);
}

// "90x" gives 90 because reading stops at the first non-digit. Text without a leading number keeps
// 80, and so does 99999999999, which does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Texts, MinBpmTextTest,
                         ::testing::Values(BpmCase{"abc", 80}, BpmCase{"90x", 90}, BpmCase{"", 80},
                                           BpmCase{"-1", 80}, BpmCase{"95", 95},
                                           // Tempo detection cannot work with a bound below 1.
                                           BpmCase{"0", 80}, BpmCase{"-20", 80},
                                           BpmCase{"99999999999", 80}),
                         gridlark::cases::ByPrintedCase());

// "x" is not a number, so that flag keeps its default of on instead of being read as zero.
TEST_F(LocalSettingsTest, FlagsReadAnyNumberButZeroAsOn) {
  writeFile("[main]\nmediaBufferingControlIsEnabled=0\nanticipativeFxControlIsEnabled=7\n"
            "glueBeforeFillIsEnabled=0\nkeyboardControlIsEnabled=x\n");
  LocalSettings settings;
  settings.read(path);
  EXPECT_FALSE(settings.mediaBufferingControlIsEnabled);
  EXPECT_TRUE(settings.anticipativeFxControlIsEnabled);
  EXPECT_FALSE(settings.glueBeforeFillIsEnabled);
  EXPECT_TRUE(settings.keyboardControlIsEnabled);
}

TEST_F(LocalSettingsTest, ASwappedTempoRangeStillGivesAValidRange) {
  writeFile("[main]\nminBpm=200\nmaxBpm=100\n");
  LocalSettings settings;
  settings.read(path);
  EXPECT_EQ(settings.getMinBpm(), 100);
  EXPECT_EQ(settings.getMaxBpm(), 200);

  LocalSettings other;
  // The copy receives the ordered values: its plain fields hold 100 and 200 although the file had
  // them the other way round.
  settings.copyInto(other);
  EXPECT_EQ(other.minBpm, 100);
  EXPECT_EQ(other.maxBpm, 200);
}

TEST_F(LocalSettingsTest, ValuesAreWrittenAsDecimalTextAndMinusOneAsNothing) {
  writeLocalSetting(path, LocalSettings::kKeyboardControlKey, 0);
  writeLocalSetting(path, LocalSettings::kMaxBpmKey, 175);
  // -1 stands for "not set": it is stored as empty text, a numeric read returns -1 again, and
  // LocalSettings keeps its default of 80.
  writeLocalSetting(path, LocalSettings::kMinBpmKey, -1);
  EXPECT_EQ(readLocalSettingString(path, "keyboardControlIsEnabled"), "0");
  EXPECT_EQ(readLocalSettingString(path, "maxBpm"), "175");
  EXPECT_EQ(readLocalSettingString(path, "minBpm"), "");
  EXPECT_EQ(readLocalSetting(path, "minBpm"), -1);

  LocalSettings settings;
  settings.read(path);
  EXPECT_FALSE(settings.keyboardControlIsEnabled);
  EXPECT_EQ(settings.maxBpm, 175);
  EXPECT_EQ(settings.minBpm, 80);
}

TEST_F(LocalSettingsTest, WithoutAPathNothingIsReadOrWritten) {
  writeLocalSetting("", LocalSettings::kMinBpmKey, 90);
  EXPECT_EQ(readLocalSetting("", LocalSettings::kMinBpmKey), -1);
  // A relative name is checked because an empty path must not end up as a file in the working
  // directory.
  EXPECT_FALSE(fs::exists("settings.ini"));
}

}  // namespace
}  // namespace gridlark
