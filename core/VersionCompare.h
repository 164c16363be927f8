#pragma once

#include <string>

namespace gridlark {

// True when dotted version a is lower than b. Only the pieces that both have
// are compared, so "1.10" and "1.10.0" are equal. An empty version is lower
// than any other; a piece that is not a decimal number reads as 0.
bool compareVersions(const std::string& a, const std::string& b);

}  // namespace gridlark
