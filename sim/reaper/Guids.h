// GUIDs as REAPER hands them out and writes them: generated here from a
// seeded generator, so that every simulated session is repeatable.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "platform/reaper/ReaperTypes.h"

namespace sim {

bool sameGuid(const GUID& a, const GUID& b);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal digits.
std::string guidText(const GUID& guid);

// Reads the braced form; leading blanks are skipped, and braces are optional
// as REAPER accepts them. None for anything else.
std::optional<GUID> parseGuid(const std::string& text);

class GuidGenerator {
 public:
  explicit GuidGenerator(uint64_t seed = 0x67726964) : random_(seed) {}
  // A version-4 style GUID; never the all-zero one.
  GUID next();

 private:
  std::mt19937_64 random_;
};

}  // namespace sim
