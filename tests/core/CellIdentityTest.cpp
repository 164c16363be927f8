// A row's or column's identity as the saved state writes and reads it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/CellIdentity.h"

namespace gridlark::test {
namespace {

TEST(CellIdentityTest, NewIdentitiesDifferAndComeBackFromTheirText) {
  const CellIdentity first = CellIdentity::makeNew();
  const CellIdentity second = CellIdentity::makeNew();
  EXPECT_FALSE(first == second);
  const std::optional<CellIdentity> read = CellIdentity::fromText(first.toText());
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(*read == first);
  // Capital digits are accepted, but the text written is lower case and keeps its leading zeros,
  // so it has 16 digits.
  EXPECT_EQ(CellIdentity::fromText("00000000DEADbeef")->toText(), "00000000deadbeef");
}

TEST(CellIdentityTest, AnyOtherTextIsNoIdentity) {
  // One digit too few, one too many, then three texts of the right length with a wrong character.
  // A general number parser might take the minus sign, so length alone is not enough.
  for (const char* text : {"", "0123456789abcde", "0123456789abcdef0", "0123456789abcdeg", "-123456789abcdef",
                           "{0123456789abcd}"}) {
    EXPECT_FALSE(CellIdentity::fromText(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace gridlark::test
