/*
 * Compares, prints, parses and generates GUIDs. The parser walks the text with one position that
 * readHex and expect move forward, and gives up at the first mismatch. The generator draws two
 * 64-bit numbers per GUID, so the seed and the number of earlier calls decide the result.
 */
#include "sim/reaper/Guids.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace sim {

bool sameGuid(const GUID& a, const GUID& b) {
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
         std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

std::string guidText(const GUID& guid) {
  // The text takes 38 characters (32 digits, 4 dashes, 2 braces) and a closing zero.
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2],
                guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
  return text;
}

namespace {

// On failure pos and value are left partly advanced, so the caller must stop parsing.
bool readHex(const std::string& text, size_t& pos, int digits, uint64_t& value) {
  value = 0;
  for (int i = 0; i < digits; ++i, ++pos) {
    if (pos >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[pos]))) return false;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[pos])));
    value = value * 16 + static_cast<uint64_t>(c <= '9' ? c - '0' : c - 'A' + 10);
  }
  return true;
}

bool expect(const std::string& text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::optional<GUID> parseGuid(const std::string& text) {
  size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  const bool braced = pos < text.size() && text[pos] == '{';
  if (braced) ++pos;
  GUID guid{};
  uint64_t v = 0;
  if (!readHex(text, pos, 8, v)) return std::nullopt;
  guid.Data1 = static_cast<uint32_t>(v);
  if (!expect(text, pos, '-') || !readHex(text, pos, 4, v)) return std::nullopt;
  guid.Data2 = static_cast<uint16_t>(v);
  if (!expect(text, pos, '-') || !readHex(text, pos, 4, v)) return std::nullopt;
  guid.Data3 = static_cast<uint16_t>(v);
  if (!expect(text, pos, '-')) return std::nullopt;
  for (int i = 0; i < 8; ++i) {
    // The last dash stands after the second byte of Data4, splitting its digits 4 and 12.
    if (i == 2 && !expect(text, pos, '-')) return std::nullopt;
    if (!readHex(text, pos, 2, v)) return std::nullopt;
    guid.Data4[i] = static_cast<unsigned char>(v);
  }
  // A closing brace is required only if there was an opening one.
  if (braced && !expect(text, pos, '}')) return std::nullopt;
  return guid;
}

GUID GuidGenerator::next() {
  GUID guid{};
  const uint64_t a = random_();
  const uint64_t b = random_();
  guid.Data1 = static_cast<uint32_t>(a >> 32);
  guid.Data2 = static_cast<uint16_t>(a >> 16);
  // Keeps 12 random bits and sets the top digit to 4: 0xABCD becomes 0x4BCD.
  guid.Data3 = static_cast<uint16_t>((a & 0x0FFF) | 0x4000);
  for (int i = 0; i < 8; ++i) guid.Data4[i] = static_cast<unsigned char>(b >> (8 * i));
  // Forces the top two bits to 10, so this byte lies between 0x80 and 0xBF and the GUID cannot be
  // all zero.
  guid.Data4[0] = static_cast<unsigned char>((guid.Data4[0] & 0x3F) | 0x80);
  return guid;
}

}  // namespace sim
