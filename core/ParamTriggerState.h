// What the parameter dispatch saw last of one parameter: the value that
// tells a press from a repeat, and when it came.
#pragma once

#include <bit>
#include <cstdint>

namespace gridlark {

// A normalised value, -1.0 standing for none, whose all-zero bytes read
// -1.0: a list of fresh states is then memory the system hands out zeroed,
// which a load of a large grid never has to touch.
class LastSeenValue {
 public:
  constexpr LastSeenValue(double value = -1.0) : bits_(std::bit_cast<uint64_t>(value) ^ kNoneBits) {}
  constexpr operator double() const { return std::bit_cast<double>(bits_ ^ kNoneBits); }

 private:
  static constexpr uint64_t kNoneBits = std::bit_cast<uint64_t>(-1.0);
  uint64_t bits_;
};

struct ParamTriggerState {
  // Normalised value seen at the last change; -1.0 means none yet.
  LastSeenValue lastValue = -1.0;
  // Steady-clock nanoseconds of the last change.
  int64_t lastChangeTime = 0;
};

// Entries that the list grows by on demand, as opposed to entries made for
// freshly inserted parameters ({-1.0, 0}).
constexpr ParamTriggerState kGrownParamTriggerState{0.0, 0};

}  // namespace gridlark
