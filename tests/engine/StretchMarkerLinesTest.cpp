/*
 * Checks how stretch marker source positions are shifted in project text, by comparing exact
 * strings. Single lines go through moveStretchMarkerSources; whole item chunks go through the
 * moved helper, which shows that the active take alone is changed.
 */
#include "engine/StretchMarkerLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace gridlark {
namespace {

TEST(StretchMarkerLines, onlyTheSourcePositionsMove) {
  // Each marker is a pair of position and source, and -1.0 is added to the source: 2.25 becomes
  // 1.25. Rewritten numbers get 14 decimals, untouched ones keep their text.
  EXPECT_EQ(moveStretchMarkerSources("SM 0 1 + 1.5 2.25 + 2 3", -1.0),
            "SM 0 0.00000000000000 + 1.5 1.25000000000000 + 2 2.00000000000000");
  // Further values of a marker, and the indent of a project file, stay.
  EXPECT_EQ(moveStretchMarkerSources("    SM 0 1 0.2 + 1 2", 0.5), "    SM 0 1.50000000000000 0.2 + 1 2.50000000000000");
  EXPECT_EQ(moveStretchMarkerSources("+ 4 5 + 6 7", -2.0), "+ 4 3.00000000000000 + 6 5.00000000000000");
}

std::string moved(const std::string& chunk, double delta) {
  vessaloft::Chunk text(std::make_shared<std::string>(chunk));
  moveActiveTakeStretchMarkerSources(text, delta);
  return *text.getContent();
}

// The active take's markers move; another take's, and lines of its blocks,
// stay.
TEST(StretchMarkerLines, theActiveTakesLinesMove) {
  const std::string firstActive =
      "<ITEM\nPOSITION 0\nNAME a\nSOFFS 1\nSM 0 1 + 1 2\n<SOURCE WAVE\nFILE \"a.wav\"\n>\n"
      "TAKE\nNAME b\nSM 0 4\n<SOURCE WAVE\nFILE \"b.wav\"\n>\n>\n";
  EXPECT_EQ(moved(firstActive, -1.0),
            "<ITEM\nPOSITION 0\nNAME a\nSOFFS 1\nSM 0 0.00000000000000 + 1 1.00000000000000\n<SOURCE WAVE\n"
            "FILE \"a.wav\"\n>\nTAKE\nNAME b\nSM 0 4\n<SOURCE WAVE\nFILE \"b.wav\"\n>\n>\n");

  // TAKE SEL makes the second take active. Its "+ 2 6" line continues the SM line above and moves
  // too, while STARTPOS in the source block stays.
  const std::string secondActive =
      "<ITEM\nNAME a\nSM 0 1\n<SOURCE WAVE\nFILE \"a.wav\"\n>\nTAKE SEL\nNAME b\n<SOURCE SECTION\nLENGTH 2\n"
      "STARTPOS 3\n<SOURCE WAVE\nFILE \"b.wav\"\n>\n>\nSM 0 4 + 1 5\n+ 2 6\nTAKE\nSM 0 7\n>\n";
  EXPECT_EQ(moved(secondActive, 2.0),
            "<ITEM\nNAME a\nSM 0 1\n<SOURCE WAVE\nFILE \"a.wav\"\n>\nTAKE SEL\nNAME b\n<SOURCE SECTION\nLENGTH 2\n"
            "STARTPOS 3\n<SOURCE WAVE\nFILE \"b.wav\"\n>\n>\nSM 0 6.00000000000000 + 1 7.00000000000000\n"
            "+ 2 8.00000000000000\nTAKE\nSM 0 7\n>\n");
}

}  // namespace
}  // namespace gridlark
