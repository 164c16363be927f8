#pragma once

#include <string_view>

namespace vessaloft {

// Part occurs in text, letters compared in upper case. An empty part is found
// in any non-empty text.
bool containsIgnoreCase(std::string_view text, std::string_view part);

}  // namespace vessaloft
