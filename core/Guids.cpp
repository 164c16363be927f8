/*
 * Converts GUIDs between their binary form and REAPER's braced text, compares them, and renews
 * those inside chunk text. Writing and reading are done here digit by digit without REAPER, and
 * both use the same fixed layout of 38 characters. New GUIDs come from REAPER's genGuid, and
 * regenerateChunkGuids puts them in place of the old ones.
 */
#include "core/Guids.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

std::string newGuidText() {
  GUID guid{};
  genGuid(&guid);
  char text[64] = {};
  guidToString(&guid, text);
  text[sizeof text - 1] = '\0';
  return text;
}

// The end of the old "{...}" that starts at `open`: behind its closing brace,
// or the end of its line when the brace is missing.
std::size_t endOfOldGuid(const std::string& text, std::size_t open) {
  // A line break ends the search too, so a missing brace cannot swallow the following lines. The
  // line break itself is kept.
  const std::size_t stop = text.find_first_of("}\r\n", open);
  if (stop == std::string::npos) return text.size();
  return text[stop] == '}' ? stop + 1 : stop;
}

}  // namespace

std::string guidTextWithBraces(const GUID& guid) {
  GuidTextWithBraces text;
  writeGuidTextWithBraces(guid, text);
  return std::string(text, kGuidTextWithBracesLength);
}

// Copies the form with its braces, dashes and terminator, then overwrites the zeros. The position
// starts behind the opening brace, and each extra step skips a dash: Data1 fills positions 1 to 8,
// and 9 is the first dash.
void writeGuidTextWithBraces(const GUID& guid, GuidTextWithBraces& text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  static constexpr char kForm[] = "{00000000-0000-0000-0000-000000000000}";
  static_assert(sizeof kForm == sizeof text);
  std::memcpy(text, kForm, sizeof kForm);
  std::size_t at = 1;
  const auto put = [&](std::uint64_t value, int digits) {
    // The highest digit comes first: 0x2F with two digits gives '2' at shift 4, then 'F' at shift
    // 0.
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) text[at++] = kDigits[(value >> shift) & 0xF];
  };
  put(guid.Data1, 8);
  ++at;
  put(guid.Data2, 4);
  ++at;
  put(guid.Data3, 4);
  ++at;
  for (int i = 0; i < 8; ++i) {
    // The last dash stands behind the first two bytes of Data4.
    if (i == 2) ++at;
    put(guid.Data4[i], 2);
  }
}

namespace {

// Each character's value as a hexadecimal digit, -1 for any other: a table,
// because a load reads thousands of GUIDs whose digits and letters mix at
// random, and a chain of range tests would be mispredicted at every other one.
constexpr std::array<std::int8_t, 256> kHexValues = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (int c = '0'; c <= '9'; ++c) values[c] = static_cast<std::int8_t>(c - '0');
  for (int c = 'A'; c <= 'F'; ++c) values[c] = static_cast<std::int8_t>(c - 'A' + 10);
  for (int c = 'a'; c <= 'f'; ++c) values[c] = static_cast<std::int8_t>(c - 'a' + 10);
  return values;
}();

}  // namespace

bool readGuidTextWithBraces(std::string_view text, GUID* guid) {
  constexpr std::size_t kLength = 38;
  if (text.size() != kLength || text.front() != '{' || text.back() != '}') return false;
  if (text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-') return false;
  // Where each byte's two digits begin.
  static constexpr std::array<std::uint8_t, 16> kByteAt = {1,  3,  5,  7,  10, 12, 15, 17,
                                                           20, 22, 25, 27, 29, 31, 33, 35};
  std::uint8_t bytes[16];
  int invalid = 0;
  for (int i = 0; i < 16; ++i) {
    // The cast keeps the index within 0 to 255, as a plain char can be negative.
    const int high = kHexValues[static_cast<unsigned char>(text[kByteAt[i]])];
    const int low = kHexValues[static_cast<unsigned char>(text[kByteAt[i] + 1])];
    // Digits are 0 to 15 and leave the sign bit clear, while -1 sets it for good. One test after
    // the loop therefore covers all 32 characters.
    invalid |= high | low;
    bytes[i] = static_cast<std::uint8_t>((high & 0xF) << 4 | (low & 0xF));
  }
  if (invalid < 0) return false;
  GUID read{};
  // The text gives the most significant byte first: the bytes 12 34 56 78 make 0x12345678. Data4
  // is an array and keeps the order of the text.
  read.Data1 = static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
               static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
  read.Data2 = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
  read.Data3 = static_cast<std::uint16_t>(bytes[6] << 8 | bytes[7]);
  for (int i = 0; i < 8; ++i) read.Data4[i] = bytes[8 + i];
  *guid = read;
  return true;
}

bool guidsEqual(const GUID* a, const GUID* b) {
  if (!a || !b) return a == b;
  return std::memcmp(a, b, sizeof(GUID)) == 0;
}

bool isNullGuid(const GUID* guid) {
  static const GUID kNull{};
  return !guid || std::memcmp(guid, &kNull, sizeof(GUID)) == 0;
}

void regenerateChunkGuids(std::string& text, const std::string& key) {
  const std::string pattern = key + " {";
  std::size_t at = 0;
  while ((at = text.find(pattern, at)) != std::string::npos) {
    const std::string replacement = key + " " + newGuidText();
    // The offset skips the key and its space and lands on the opening brace: 6 for a key of five
    // letters.
    const std::size_t end = endOfOldGuid(text, at + key.size() + 1);
    text.replace(at, end - at, replacement);
    // Continues behind the new GUID, so the text just written is not matched again and the loop
    // ends.
    at += replacement.size();
  }
}

}  // namespace gridlark
