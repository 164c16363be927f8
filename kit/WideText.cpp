/*
 * Converts text between UTF-8 and UTF-16 one character at a time. Towards UTF-16, each pass
 * decodes one character, advances by the bytes it took and writes one unit or a surrogate pair. In
 * the other direction, surrogate pairs are joined before the character is encoded. Malformed input
 * turns into U+FFFD instead of an error, so both conversions run to the end of the text.
 */
#include "kit/WideText.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The character that starts at `at`, and how many bytes it takes; a malformed
// start takes one byte and reads as U+FFFD.
char32_t DecodeAt(std::string_view text, size_t at, size_t& length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  length = 1;
  if (lead < 0x80) return lead;
  size_t extra;
  char32_t c;
  char32_t smallest;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07, smallest = 0x10000;
  } else {
    return kReplacement;
  }
  // The last byte needed is at + extra, so a sequence cut off by the end of the text is rejected
  // before anything past the end is read.
  if (at + extra >= text.size()) return kReplacement;
  for (size_t k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if (!IsContinuation(next)) return kReplacement;
    c = (c << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode are not characters.
  if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return kReplacement;
  // Set only after the whole sequence has passed, so a failure skips just the lead byte. E2 82 41
  // gives U+FFFD for E2, another for 82, and then the letter A.
  length = extra + 1;
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

}  // namespace

WideString WideFromUtf8(std::string_view text) {
  WideString wide;
  // No character takes more UTF-16 units than UTF-8 bytes (four bytes become two units), so one
  // reservation is enough.
  wide.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    size_t length = 0;
    const char32_t c = DecodeAt(text, at, length);
    at += length;
    if (c < 0x10000) {
      wide += static_cast<WCHAR>(c);
    } else {
      // U+1F600 less 0x10000 is 0xF600: its upper bits, 0x3D, give D83D, and its lower ten, 0x200,
      // give DE00.
      wide += static_cast<WCHAR>(0xD800 + ((c - 0x10000) >> 10));
      wide += static_cast<WCHAR>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return wide;
}

std::string Utf8FromWide(const WCHAR* text, size_t length) {
  std::string utf8;
  for (size_t i = 0; text && i < length; ++i) {
    char32_t c = static_cast<char32_t>(text[i]);
    if (IsHighSurrogate(c) && i + 1 < length && IsLowSurrogate(static_cast<char32_t>(text[i + 1]))) {
      // The ++i consumes the low half, so the loop does not meet it again as a lone surrogate.
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[++i]) - 0xDC00);
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      c = kReplacement;
    }
    AppendUtf8(utf8, c);
  }
  return utf8;
}

// Null text counts as length 0 and gives an empty string.
std::string Utf8FromWide(const WCHAR* text) {
  size_t length = 0;
  while (text && text[length]) ++length;
  return Utf8FromWide(text, length);
}
