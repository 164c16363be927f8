// The conversion at the seam to Windows' wide functions.
#include "kit/WideText.h"

#include <gtest/gtest.h>

namespace {

// Copies unit by unit without decoding anything, so the expected text does not depend on the
// conversion being tested.
WideString Wide(std::u16string_view text) { return WideString(text.begin(), text.end()); }

struct Conversion {
  const char* what;
  std::string utf8;
  std::u16string utf16;
};

}  // namespace

TEST(WideText, ValidTextConvertsBothWaysUnchanged) {
  const Conversion cases[] = {
      {"ascii", "Track 1", u"Track 1"},
      {"accents", "Caf\xC3\xA9 Zo\xC3\xAB", u"Caf\u00E9 Zo\u00EB"},
      {"three bytes", "\xE2\x99\xAB \xE2\x82\xAC", u"\u266B \u20AC"},
      {"beyond the BMP", "\xF0\x9F\x8E\xB5", u"\U0001F3B5"},
      {"embedded NULs", std::string("a\0b\0", 4), std::u16string(u"a\0b\0", 4)},
      {"empty", "", u""},
  };
  for (const Conversion& c : cases) {
    EXPECT_EQ(WideFromUtf8(c.utf8), Wide(c.utf16)) << c.what;
    // The length goes along with the pointer, which is what lets the embedded NULs of that case
    // survive.
    const WideString wide = Wide(c.utf16);
    EXPECT_EQ(Utf8FromWide(wide.data(), wide.size()), c.utf8) << c.what;
  }
  const WideString stopped = Wide(u"ab\0cd");
  EXPECT_EQ(Utf8FromWide(stopped.c_str()), "ab");  // without a length: up to the NUL
}

TEST(WideText, MalformedTextBecomesReplacementCharacters) {
  // Tested in this direction only, since the original bytes can't be recovered from U+FFFD. Each
  // byte that fits no valid sequence gives one U+FFFD, so the three bytes of the encoded surrogate
  // give three, while the "(" after a lone 0xC3 is kept.
  const Conversion fromUtf8[] = {
      {"a code page 1252 byte", "Caf\xE9!", u"Caf\uFFFD!"},
      {"a cut sequence", "a\xE2\x99", u"a\uFFFD\uFFFD"},
      {"a missing continuation", "\xC3(", u"\uFFFD("},
      {"an overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"an encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"beyond Unicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const Conversion& c : fromUtf8) EXPECT_EQ(WideFromUtf8(c.utf8), Wide(c.utf16)) << c.what;

  // A surrogate without its partner becomes EF BF BD. In the third text the first D83C is alone,
  // but the second still pairs with DFB5 and gives F0 9F 8E B5.
  const WideString lone[] = {Wide(u"a\xD83C"), Wide(u"\xDFB5z"), Wide(u"\xD83C\xD83C\xDFB5")};
  EXPECT_EQ(Utf8FromWide(lone[0].data(), lone[0].size()), "a\xEF\xBF\xBD");
  EXPECT_EQ(Utf8FromWide(lone[1].data(), lone[1].size()), "\xEF\xBF\xBDz");
  EXPECT_EQ(Utf8FromWide(lone[2].data(), lone[2].size()), "\xEF\xBF\xBD\xF0\x9F\x8E\xB5");
}
