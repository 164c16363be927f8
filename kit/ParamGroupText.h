// The group text of a block of parameters, which every parameter of the
// block shares and names itself after: a grid's tens of thousands of
// parameters hold one pointer to their block's text instead of texts of
// their own.
#pragma once

#include <string>
#include <string_view>

#include "kit/SharedRef.h"

class ParamGroupText : public RefCounted {
 public:
  // Cut to what a name holds, as a parameter's name starts with it.
  explicit ParamGroupText(std::string_view text);

  std::string_view Text() const { return text_; }

 private:
  // Short enough for a grid's groups to stay inside the string itself.
  std::string text_;
};
