#include "kit/ParamArrays.h"

#include <algorithm>
#include <functional>

IParam* ParamArrays::Make(std::size_t count) {
  if (count == 0) return nullptr;
  // Default-initialised: each parameter's own initialisers, without zeroing
  // the memory first.
  std::unique_ptr<IParam[]> params(new IParam[count]);
  IParam* first = params.get();
  const auto at = std::upper_bound(arrays_.begin(), arrays_.end(), first, [](const IParam* p, const Array& array) {
    return std::less<const IParam*>()(p, array.params.get());
  });
  arrays_.insert(at, Array{std::move(params), count, count});
  return first;
}

std::vector<ParamArrays::Array>::iterator ParamArrays::ArrayOf(const IParam* param) {
  const std::less<const IParam*> before;
  auto next = std::upper_bound(arrays_.begin(), arrays_.end(), param,
                               [&before](const IParam* p, const Array& array) { return before(p, array.params.get()); });
  if (next == arrays_.begin()) return arrays_.end();
  auto array = std::prev(next);
  const IParam* first = array->params.get();
  return before(param, first + array->size) ? array : arrays_.end();
}

void ParamArrays::Release(const IParam* param) {
  const auto array = ArrayOf(param);
  if (array == arrays_.end()) return;
  if (--array->live == 0) arrays_.erase(array);
}
