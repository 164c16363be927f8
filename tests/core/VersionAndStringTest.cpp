/*
 * Pins down the edge rules of the version and string helpers with small inputs. The version
 * comparison is a strict less-than, so equal versions give false both ways, and a missing trailing
 * piece equals zero, though an empty string is lower than "0".
 */
#include <gtest/gtest.h>

#include "core/StringHelpers.h"
#include "core/VersionCompare.h"

namespace gridlark {
namespace {

TEST(CompareVersions, aIsLowerThanB) {
  struct Case {
    const char* a;
    const char* b;
    bool lower;
  };
  // Pieces compare as numbers: 9 is below 10, where a text comparison would say the opposite. The
  // very long piece must not overflow into something below 5.
  const Case cases[] = {
      {"1.9.5", "1.10.0", true},
      {"1.14.1", "1.10.0", false},
      {"2.0.0", "1.10.0", false},
      {"1.10.0", "1.10.0", false},
      {"1.10", "1.10.0", false},
      {"1.10.0", "1.10", false},
      {"", "0", true},
      {"", "", false},
      {"1.0", "", false},
      // Pieces that are no numbers read as 0; a number's leading digits count.
      {"1.x", "1.1", true},
      {"1.1", "1.x", false},
      {"abc", "0", false},
      {"1.2beta", "1.3", true},
      {"1.99999999999999999999999", "1.5", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compareVersions(c.a, c.b), c.lower) << '"' << c.a << "\" < \"" << c.b << '"';
  }
}

TEST(SplitString, piecesAsALineReaderGivesThem) {
  using Pieces = std::vector<std::string>;
  EXPECT_EQ(splitString("1.10.0", '.'), (Pieces{"1", "10", "0"}));
  EXPECT_EQ(splitString("a..b", '.'), (Pieces{"a", "", "b"}));
  // A trailing separator adds no empty piece, while a leading one does.
  EXPECT_EQ(splitString("a.", '.'), (Pieces{"a"}));
  EXPECT_EQ(splitString(".a", '.'), (Pieces{"", "a"}));
  EXPECT_EQ(splitString("", '.'), Pieces{});
}

TEST(StringEndsWith, needsTheWholeSuffix) {
  EXPECT_TRUE(stringEndsWith("mapping.json", ".json"));
  EXPECT_TRUE(stringEndsWith("x", ""));
  EXPECT_FALSE(stringEndsWith("json", ".json"));
  EXPECT_FALSE(stringEndsWith("mapping.jsonx", ".json"));
}

}  // namespace
}  // namespace gridlark
