// The product's text is UTF-8; Windows reads text passed to its narrow ("A")
// functions in the ANSI code page, which garbles every character beyond
// ASCII. So text crosses into Windows here, as UTF-16 for the wide ("W")
// functions, and comes back as UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/win32.h"

using WideString = std::basic_string<WCHAR>;

// Malformed UTF-8 becomes U+FFFD, one for each byte that starts no character.
// NUL characters are kept, so that a list of NUL-separated texts converts whole.
WideString WideFromUtf8(std::string_view text);

// Up to the first NUL, or `length` code units. A lone surrogate becomes U+FFFD.
std::string Utf8FromWide(const WCHAR* text);
std::string Utf8FromWide(const WCHAR* text, size_t length);
