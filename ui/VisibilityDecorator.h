// Mixed into controls whose visibility follows a rule: each time the control
// is marked dirty it hides or shows itself by the rule, so a redraw of the
// whole window is all it takes to apply a changed rule.
#pragma once

#include <functional>

namespace gridlark {

class VisibilityDecorator {
 public:
  std::function<bool()> isVisible = [] { return true; };

 protected:
  bool shouldBeHidden() const { return isVisible && !isVisible(); }
};

}  // namespace gridlark
