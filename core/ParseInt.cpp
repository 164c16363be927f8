/*
 * Reads a leading integer with strtol and ignores what follows: "12ab" gives 12, while "-1" looks
 * the same as a failure.
 */
#include "core/ParseInt.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace gridlark {

int parseIntOrMinusOne(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(begin, &end, 10);
  if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX) return -1;
  return static_cast<int>(value);
}

}  // namespace gridlark
