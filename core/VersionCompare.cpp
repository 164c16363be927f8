/*
 * Orders dotted versions by number rather than by text: the strings are split at the dots, each
 * piece is read as an integer, and the first differing pair decides.
 */
#include "core/VersionCompare.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <vector>

#include "core/StringHelpers.h"

namespace gridlark {

namespace {

// The decimal number at the piece's start (after white space); 0 when there
// is none, the largest value when it does not fit.
long long readVersionPiece(const std::string& piece) {
  const char* first = piece.data();
  const char* last = piece.data() + piece.size();
  // from_chars does not skip white space itself. The cast keeps isspace defined for negative char
  // values.
  while (first != last && std::isspace(static_cast<unsigned char>(*first))) {
    ++first;
  }
  long long value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range) {
    // On overflow the start pointer has not moved, so it still shows the sign.
    return *first == '-' ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
  }
  // The end pointer is not checked, so "3rc" reads as 3 and "rc3" as 0.
  return error == std::errc() ? value : 0;
}

std::vector<long long> readVersion(const std::string& version) {
  std::vector<long long> numbers;
  for (const std::string& piece : splitString(version, '.')) {
    numbers.push_back(readVersionPiece(piece));
  }
  return numbers;
}

}  // namespace

bool compareVersions(const std::string& a, const std::string& b) {
  // An empty version has no pieces and would otherwise compare equal to everything.
  if (a.empty()) {
    return !b.empty();
  }
  if (b.empty()) {
    return false;
  }
  const std::vector<long long> left = readVersion(a);
  const std::vector<long long> right = readVersion(b);
  const std::size_t common = std::min(left.size(), right.size());
  for (std::size_t i = 0; i < common; ++i) {
    // For "1.9" and "1.10" the first pair ties, then 9 < 10 gives true.
    if (left[i] != right[i]) {
      return left[i] < right[i];
    }
  }
  return false;
}

}  // namespace gridlark
