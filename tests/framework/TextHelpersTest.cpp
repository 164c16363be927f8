/*
 * Runs the framework's text helpers without a running REAPER. The buffer helpers are handed
 * lambdas that play the API getter, so a test decides what lands in the buffer and sees the sizes
 * asked for. The GUID helpers call through the global pointer guidToString, which the test swaps
 * and puts back at the end. Case-insensitive matching is checked from a table.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/BufferedText.h"
#include "framework/GuidText.h"
#include "framework/TextMatching.h"
#include "platform/reaper/ReaperApi.h"

namespace vessaloft {
namespace {

TEST(BufferedText, theTextIsCutAtItsFirstNul) {
  EXPECT_EQ(getStringWithBuffer(16, [](char* buffer, int) { buffer[0] = '\0'; }), "");
  EXPECT_EQ(getStringWithBuffer(16, [](char* buffer, int) { std::memcpy(buffer, "ab\0cd", 6); }), "ab");
  // The getter fills all 4 bytes and writes no NUL, so the size alone must end the text.
  EXPECT_EQ(getStringWithBuffer(4, [](char* buffer, int size) { std::memset(buffer, 'z', size); }), "zzzz");
  int sizeSeen = 0;
  const std::string chunk = getStringWithBuffer(1000, [&sizeSeen](char* buffer, int size) {
    sizeSeen = size;
    std::strcpy(buffer, "<TRACK\n>\n");
  });
  EXPECT_EQ(sizeSeen, 1000);
  EXPECT_EQ(chunk, "<TRACK\n>\n");
  EXPECT_EQ(getStringWithBuffer(0, [](char*, int) { FAIL() << "no buffer to fill"; }), "");
}

// A getter that refuses a buffer too small for the whole text, leaving part
// of it behind, as REAPER's chunk getters may.
TEST(BufferedText, aWholeTextIsAskedForWithLargerBuffersUntilItFits) {
  const std::string text(70, 'c');
  std::vector<int> sizesAsked;
  const std::string read = getWholeTextWithGrowingBuffer(5, [&](char* buffer, int size) {
    sizesAsked.push_back(size);
    std::memcpy(buffer, text.data(), std::min<std::size_t>(static_cast<std::size_t>(size), text.size()));
    // A size equal to the text length is refused too, because the closing NUL needs one byte more.
    if (static_cast<std::size_t>(size) <= text.size()) return false;
    buffer[text.size()] = '\0';
    return true;
  });
  EXPECT_EQ(read, text);
  // Each size is four times the last: 5 and 20 cannot hold 70 characters, 80 holds them and the
  // NUL.
  EXPECT_EQ(sizesAsked, (std::vector<int>{5, 20, 80}));
  // ADD_FAILURE is used because FAIL returns without a value, which a lambda returning bool does
  // not allow.
  EXPECT_EQ(getWholeTextWithGrowingBuffer(0, [](char*, int) -> bool { ADD_FAILURE() << "no buffer to fill"; return true; }), "");
}

void fakeGuidToString(const GUID* g, char* dest) {
  std::snprintf(dest, 64, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g->Data1, g->Data2, g->Data3,
                g->Data4[0], g->Data4[1], g->Data4[2], g->Data4[3], g->Data4[4], g->Data4[5], g->Data4[6],
                g->Data4[7]);
}

TEST(GuidText, bracedAndBareForms) {
  const GUID guid{0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
  const ReaperFn_guidToString saved = guidToString;
  guidToString = fakeGuidToString;
  EXPECT_EQ(guidToStringWithBraces(guid), "{01234567-89AB-CDEF-0123-456789ABCDEF}");
  EXPECT_EQ(guidToStringWithoutBraces(guid), "01234567-89AB-CDEF-0123-456789ABCDEF");
  // With an empty answer there are no braces to strip, and the bare form must cope with that.
  guidToString = [](const GUID*, char* dest) { dest[0] = '\0'; };
  EXPECT_EQ(guidToStringWithBraces(guid), "");
  EXPECT_EQ(guidToStringWithoutBraces(guid), "");
  guidToString = nullptr;
  EXPECT_EQ(guidToStringWithoutBraces(guid), "");
  // The pointer is global, so it is restored for whatever runs next; EXPECT failures do not leave
  // the test early, so this line is still reached.
  guidToString = saved;
}

TEST(TextMatching, containsIgnoringCase) {
  struct Case {
    const char* text;
    const char* part;
    bool found;
  };
  // An empty part is found in "abc" but not in an empty text.
  const Case cases[] = {
      {"GridlarkWorker.so", "gridlarkworker", true},
      {"VSTi: Gridlark (Vessaloft)", "GRIDLARK (v", true},
      {"Gridlark", "GridlarkWorker", false},
      {"abc", "", true},
      {"", "", false},
      {"", "a", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(containsIgnoreCase(c.text, c.part), c.found) << c.text << " / " << c.part;
  }
}

}  // namespace
}  // namespace vessaloft
