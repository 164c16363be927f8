// Controls that show whichever parameter the selection currently points at
// (the selected cell's settings) bind to it again before every draw.
#pragma once

#include <functional>
#include <optional>

namespace gridlark {

class Gridlark;

struct ParamBinding {
  int index = -1;               // -1 when the function names no parameter
  std::optional<double> value;  // the parameter's normalised value
};

ParamBinding bindToParameter(Gridlark* owner, const std::function<int()>& paramIndex);

}  // namespace gridlark
