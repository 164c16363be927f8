// Text at the edges of the window system. Inside, every text is UTF-8. The
// wide ("W") functions take and give UTF-16, as on Windows. The narrow ("A")
// functions take and give text in the ANSI code page of a Western European
// Windows, code page 1252, as Windows does: UTF-8 passed to them is read byte
// by byte, so "Café" comes back from the system as "CafÃ©".
#include <algorithm>

#include "platform/win32/Win32State.h"

namespace win32sim {

namespace {

thread_local bool wideTextMessage = false;

// Code page 1252 from 0x80 to 0x9F; the five unassigned bytes map to the C1
// controls of the same value, as MultiByteToWideChar maps them.
constexpr char32_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t replacementCharacter = 0xFFFD;

char32_t codePointOfAnsi(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? windows1252High[byte - 0x80] : byte;
}

char ansiOfCodePoint(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (int i = 0; i < 32; ++i) {
    if (windows1252High[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';  // what WideCharToMultiByte puts for a character the code page lacks
}

void appendUtf8(std::string& out, char32_t c) {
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

// The code points of UTF-8 text; each malformed sequence counts as one U+FFFD.
template <typename Visit>
void forEachCodePoint(const std::string& text, Visit visit) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    char32_t c = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : extra == 2 ? (lead & 0x0F) : (lead & 0x07);
    bool valid = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
    for (int k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (next & 0x3F);
    }
    static constexpr char32_t smallest[4] = {0, 0x80, 0x800, 0x10000};
    if (valid && (c < smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))) valid = false;
    if (!valid) {
      visit(replacementCharacter);
      ++i;
      continue;
    }
    visit(c);
    i += static_cast<size_t>(extra) + 1;
  }
}

}  // namespace

std::string utf8FromAnsi(const char* text) {
  std::string out;
  for (const char* p = text; p && *p; ++p) appendUtf8(out, codePointOfAnsi(static_cast<unsigned char>(*p)));
  return out;
}

std::u16string wideFromAnsi(const char* text, size_t length) {
  std::u16string out;
  for (size_t i = 0; text && i < length; ++i) {
    out += static_cast<char16_t>(codePointOfAnsi(static_cast<unsigned char>(text[i])));
  }
  return out;
}

std::string ansiFromUtf8(const std::string& text) {
  std::string out;
  forEachCodePoint(text, [&out](char32_t c) { out += ansiOfCodePoint(c); });
  return out;
}

std::u16string wideFromUtf8(const std::string& text) {
  std::u16string out;
  forEachCodePoint(text, [&out](char32_t c) {
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  });
  return out;
}

std::string utf8FromWide(const char16_t* text, size_t length) {
  std::string out;
  for (size_t i = 0; text && i < length; ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c < 0xE000) {
      c = replacementCharacter;
    }
    appendUtf8(out, c);
  }
  return out;
}

std::string utf8FromWide(const char16_t* text) {
  size_t length = 0;
  while (text && text[length]) ++length;
  return utf8FromWide(text, length);
}

int copyToWideBuffer(const std::u16string& text, char16_t* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
  text.copy(buffer, count);
  buffer[count] = u'\0';
  return static_cast<int>(count);
}

std::string callerForm(const std::string& utf8, char) { return ansiFromUtf8(utf8); }
std::u16string callerForm(const std::string& utf8, char16_t) { return wideFromUtf8(utf8); }

int copyToCallerText(const std::string& utf8, LPARAM buffer, int size) {
  const size_t room = size > 0 ? static_cast<size_t>(size) : 0;
  if (wideTextMessage) return copyInCallerForm(utf8, reinterpret_cast<char16_t*>(buffer), room);
  return copyInCallerForm(utf8, reinterpret_cast<char*>(buffer), room);
}

std::string callerTextToUtf8(LPARAM text) {
  if (!text) return "";
  if (wideTextMessage) return utf8FromWide(reinterpret_cast<const char16_t*>(text));
  return utf8FromAnsi(reinterpret_cast<const char*>(text));
}

size_t callerTextLength(const std::string& utf8) {
  return wideTextMessage ? wideFromUtf8(utf8).size() : ansiFromUtf8(utf8).size();
}

bool textMessageIsWide() { return wideTextMessage; }

TextMessageScope::TextMessageScope(bool wide) : previous_(wideTextMessage) { wideTextMessage = wide; }
TextMessageScope::~TextMessageScope() { wideTextMessage = previous_; }

}  // namespace win32sim
