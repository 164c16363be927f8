/*
 * Finds a parameter's array by address alone: Make keeps arrays_ sorted by start address, ArrayOf
 * searches it, and Release counts down the live parameters.
 */
#include "kit/ParamArrays.h"

#include <algorithm>
#include <functional>

bool ParamArrays::Before(const IParam* param, const Array& array) {
  // std::less orders pointers into different arrays, which a plain < does not guarantee.
  return std::less<const IParam*>()(param, array.params.get());
}

IParam* ParamArrays::Make(std::size_t count) {
  if (count == 0) return nullptr;
  // Default-initialised: each parameter's own initialisers, without zeroing
  // the memory first.
  std::unique_ptr<IParam[]> params(new IParam[count]);
  IParam* first = params.get();
  arrays_.insert(std::upper_bound(arrays_.begin(), arrays_.end(), first, Before), Array{std::move(params), count, count});
  return first;
}

std::vector<ParamArrays::Array>::iterator ParamArrays::ArrayOf(const IParam* param) {
  const auto next = std::upper_bound(arrays_.begin(), arrays_.end(), param, Before);
  if (next == arrays_.begin()) return arrays_.end();
  // The last array starting at or before param is the only one that can hold it.
  const auto array = std::prev(next);
  const IParam* end = array->params.get() + array->size;
  return std::less<const IParam*>()(param, end) ? array : arrays_.end();
}

void ParamArrays::Release(const IParam* param) {
  const auto array = ArrayOf(param);
  if (array == arrays_.end()) return;
  // After Make(3), the third Release destroys all three parameters together, so release each
  // exactly once.
  if (--array->live == 0) arrays_.erase(array);
}
