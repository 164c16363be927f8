#pragma once
// Names for the cases of parameterised tests. Without them gtest names a case
// by its index and prints its struct as raw bytes, in CTest's list and in a
// failure; with them both read as the case ("int_half_rounds_up",
// "delta_minus119").

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace gridlark::cases {

// Turns a description into a name gtest accepts (letters, digits and single
// underscores): every other run of characters becomes one underscore, and a
// minus sign before a number becomes "minus" so that -1 and 1 stay apart.
inline std::string caseName(std::string_view text) {
  std::string name;
  bool gap = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool minusBeforeDigit = c == '-' && i + 1 < text.size() &&
                                  std::isdigit(static_cast<unsigned char>(text[i + 1])) &&
                                  (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])));
    if (std::isalnum(c) || minusBeforeDigit) {
      if (gap && !name.empty()) name += '_';
      gap = false;
      name += minusBeforeDigit ? std::string("minus") : std::string(1, static_cast<char>(c));
    } else {
      gap = true;
    }
  }
  return name.empty() ? "Empty" : name;
}

// The name generator for a table whose cases print themselves (a PrintTo
// beside the case struct, which gtest also uses for "GetParam() = ..."): the
// case's name is its printed text.
struct ByPrintedCase {
  template <class Info>
  std::string operator()(const Info& info) const {
    return caseName(std::string_view(::testing::PrintToString(info.param)));
  }
};

}  // namespace gridlark::cases
