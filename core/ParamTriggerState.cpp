#include "core/ParamTriggerState.h"

#include <algorithm>
#include <cstddef>

namespace gridlark {

namespace {

void growTo(ParamTriggerStates& states, int size) {
  if (size > static_cast<int>(states.size())) states.resize(size, kGrownParamTriggerState);
}

}  // namespace

void insertParamTriggerStates(ParamTriggerStates& states, int first, int count) {
  if (first < 0 || count <= 0) return;
  growTo(states, first);
  // Made at the end and moved into place: a fill from one value stores and
  // reloads that value through memory for every entry, and a grid's rows
  // insert tens of thousands.
  const auto end = static_cast<std::ptrdiff_t>(states.size());
  states.resize(states.size() + static_cast<std::size_t>(count));
  const auto at = states.begin() + first;
  std::move_backward(at, states.begin() + end, states.end());
  for (auto fresh = at; fresh != at + count; ++fresh) *fresh = ParamTriggerState{};
}

void removeParamTriggerStates(ParamTriggerStates& states, int first, int count) {
  if (first < 0 || count <= 0) return;
  growTo(states, first + count);
  states.erase(states.begin() + first, states.begin() + first + count);
}

ParamTriggerState* paramTriggerStateAt(ParamTriggerStates& states, int index) {
  if (index < 0) return nullptr;
  growTo(states, index + 1);
  return &states[index];
}

}  // namespace gridlark
