#include "sim/reaper/Track.h"

#include <algorithm>

namespace sim {

Track::~Track() { closeAllFx(); }

Fx* Track::fxAt(int index) {
  const bool input = index >= kInputFxFlag;
  const int position = input ? index - kInputFxFlag : index;
  FxChain& list = chain(input);
  if (position < 0 || position >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(position)].get();
}

int Track::channelCount() const { return std::max(2, info.getInt("I_NCHAN")); }

void Track::closeAllFx() {
  // Moved out first: a closing plug-in may call back into REAPER and must
  // find the chains already without it.
  FxChain closing = std::move(fx);
  FxChain closingInput = std::move(inputFx);
  fx.clear();
  inputFx.clear();
  closing.clear();
  closingInput.clear();
}

}  // namespace sim
