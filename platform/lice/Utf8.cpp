/*
 * Converts between UTF-8 bytes and code points. decodeUtf8() takes the length from the lead byte,
 * gathers the continuation bytes and accepts the result only if wellFormed() agrees; otherwise it
 * emits the lead byte alone and resumes at the next byte. encodeUtf8() picks the length by value,
 * so a stray byte 0xE9 comes back as C3 A9.
 */
#include "platform/lice/Utf8.h"

namespace lice_detail {

namespace {

// Length of the sequence starting at lead (0: not a lead byte) and the bits
// the lead byte contributes.
int sequenceLength(unsigned char lead, char32_t& bits) {
  if (lead < 0x80) { bits = lead; return 1; }
  // 0xc0 and 0xc1 could only begin overlong forms of values below 0x80.
  if ((lead & 0xe0) == 0xc0 && lead >= 0xc2) { bits = lead & 0x1f; return 2; }
  if ((lead & 0xf0) == 0xe0) { bits = lead & 0x0f; return 3; }
  if ((lead & 0xf8) == 0xf0 && lead <= 0xf4) { bits = lead & 0x07; return 4; }
  return 0;
}

bool wellFormed(char32_t code, int length) {
  // The smallest value that needs each length. E0 80 AF gives 0x2F, below 0x800, and is refused as
  // overlong.
  static const char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  return code >= kMin[length] && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
}

}  // namespace

std::u32string decodeUtf8(const char* text, size_t length) {
  std::u32string out;
  out.reserve(length);
  size_t i = 0;
  while (i < length) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    char32_t code = 0;
    const int n = sequenceLength(lead, code);
    // Must come before the loop, which reads up to text[i + n - 1].
    bool ok = n > 0 && i + n <= length;
    for (int k = 1; ok && k < n; ++k) {
      const unsigned char c = static_cast<unsigned char>(text[i + k]);
      ok = (c & 0xc0) == 0x80;
      // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
      code = (code << 6) | (c & 0x3f);
    }
    if (ok && wellFormed(code, n)) {
      out.push_back(code);
      i += n;
    } else {
      out.push_back(lead);
      ++i;
    }
  }
  return out;
}

std::string encodeUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t code : text) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xc0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xe0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
      out += static_cast<char>(0xf0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (code & 0x3f));
    }
  }
  return out;
}

}  // namespace lice_detail
