#include "core/ParamTriggerState.h"

#include <algorithm>

namespace gridlark {

namespace {

void growTo(ParamTriggerStates& states, int size) {
  if (size > static_cast<int>(states.size())) states.resize(size, kGrownParamTriggerState);
}

}  // namespace

void insertParamTriggerStates(ParamTriggerStates& states, int first, int count) {
  if (first < 0 || count <= 0) return;
  growTo(states, first);
  states.insert(states.begin() + first, count, ParamTriggerState{});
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
