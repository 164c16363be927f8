/*
 * Finds one text inside another without copying either, comparing characters by their upper-case
 * form.
 */
#include "framework/TextMatching.h"

#include <algorithm>
#include <cctype>

namespace vessaloft {

bool containsIgnoreCase(std::string_view text, std::string_view part) {
  const auto sameInUpperCase = [](char a, char b) {
    // toupper is undefined for negative char values, hence the casts.
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  };
  return std::search(text.begin(), text.end(), part.begin(), part.end(), sameInUpperCase) != text.end();
}

}  // namespace vessaloft
