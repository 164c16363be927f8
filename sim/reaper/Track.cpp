/*
 * Registers a track for its lifetime, finds and closes its plug-ins, and answers its items by
 * position from a cached list that is sorted again only once it is stale.
 */
#include "sim/reaper/Track.h"

#include <algorithm>

#include "sim/reaper/ObjectRegistry.h"

namespace sim {

Track::Track(Project* project, const GUID& guid, bool master) : project(project), guid(guid), isMaster(master) {
  ObjectRegistry<Track>::add(this);
}

Track::~Track() {
  // Done before the removal, so a plug-in that calls back while closing still meets a registered
  // track.
  closeAllFx();
  ObjectRegistry<Track>::remove(this);
}

Fx* Track::fxAt(int index) {
  const bool input = index >= kInputFxFlag;
  const int position = input ? index - kInputFxFlag : index;
  FxChain& list = chain(input);
  if (position < 0 || position >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(position)].get();
}

int Track::channelCount() const { return std::max(2, static_cast<int>(info.get(infoKey("I_NCHAN")))); }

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

const std::vector<Item*>& Track::itemsByPosition() {
  bool current = sortedVersion_ == itemsVersion_;
  // Positions are compared too, so an item moved without itemsChanged still causes a new sort. The
  // version must be tested first: after a removal the cached pointers may dangle and must not be
  // read.
  for (size_t i = 0; current && i < byPosition_.size(); ++i) current = byPosition_[i]->position() == sortedPositions_[i];
  if (current) return byPosition_;
  byPosition_.clear();
  for (auto& item : items) byPosition_.push_back(item.get());
  std::stable_sort(byPosition_.begin(), byPosition_.end(),
                   [](Item* a, Item* b) { return a->position() < b->position(); });
  sortedPositions_.clear();
  for (Item* item : byPosition_) sortedPositions_.push_back(item->position());
  sortedVersion_ = itemsVersion_;
  return byPosition_;
}

}  // namespace sim
