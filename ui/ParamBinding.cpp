/*
 * Pairs the index a function names with that parameter's normalised value, or returns an empty
 * binding when owner or parameter is null.
 */
#include "ui/ParamBinding.h"

#include "core/Gridlark.h"
#include "kit/IParam.h"

namespace gridlark {

ParamBinding bindToParameter(Gridlark* owner, const std::function<int()>& paramIndex) {
  const int index = paramIndex ? paramIndex() : -1;
  const IParam* param = owner ? owner->GetParam(index) : nullptr;
  if (!param) return {};
  return {index, param->GetNormalized()};
}

}  // namespace gridlark
