#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gridlark {

// The pieces between delimiters, as a line reader with that delimiter gives
// them: "a..b" gives "a", "", "b"; a trailing delimiter adds no empty piece;
// an empty text gives none.
std::vector<std::string> splitString(const std::string& text, char delimiter);
bool stringEndsWith(std::string_view text, std::string_view suffix);

}  // namespace gridlark
