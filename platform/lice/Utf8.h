// UTF-8 decoding for text drawing (internal to the library).
#pragma once

#include <string>

namespace lice_detail {

// Decodes UTF-8; a byte that does not begin a well-formed sequence stands
// for itself (as in Latin-1), so no input is ever lost or read past its end.
std::u32string decodeUtf8(const char* text, size_t length);
std::string encodeUtf8(const std::u32string& text);

}  // namespace lice_detail
