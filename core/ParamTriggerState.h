// Per parameter index, what the parameter dispatch saw last: the value that
// tells a press from a repeat, and when it came. The list runs parallel to
// the plug-in's parameter list and follows every insertion and removal.
#pragma once

#include <cstdint>
#include <vector>

namespace gridlark {

struct ParamTriggerState {
  // Normalised value seen at the last change; -1.0 means none yet.
  double lastValue = -1.0;
  // Steady-clock nanoseconds of the last change.
  int64_t lastChangeTime = 0;
};

using ParamTriggerStates = std::vector<ParamTriggerState>;

// Entries that the list grows by on demand, as opposed to entries made for
// freshly inserted parameters ({-1.0, 0}).
constexpr ParamTriggerState kGrownParamTriggerState{0.0, 0};

// Follows an insertion of `count` parameters at `first`: the list is grown to
// at least `first` entries, then `count` fresh entries are inserted there.
void insertParamTriggerStates(ParamTriggerStates& states, int first, int count);
// Follows a removal of `count` parameters at `first`: the list is grown to at
// least `first + count` entries, then those entries are erased.
void removeParamTriggerStates(ParamTriggerStates& states, int first, int count);
// The entry of `index`, growing the list to index + 1 when it is shorter.
// A negative index has no entry: null.
ParamTriggerState* paramTriggerStateAt(ParamTriggerStates& states, int index);

}  // namespace gridlark
