#pragma once

#include <string>

namespace gridlark {

// The decimal integer the text begins with (after blanks, with an optional
// sign); -1 when it begins with no number or the number is out of range.
int parseIntOrMinusOne(const std::string& text);

}  // namespace gridlark
