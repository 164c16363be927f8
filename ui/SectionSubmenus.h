// The slot menu's numbered submenus: section start, section length and
// anacrusis length, in beats, for items with a beat timebase.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/ContextMenuItem.h"

namespace gridlark {

class Gridlark;
class Slot;
class SlotModel;

// One numbered choice per beat from `first` to `rangeEnd`, at most 16 bars of
// them, the one equal to `current` checked; a value between choices gets a
// checked label of its own.
struct NumberedChoices {
  int first = 0;
  // The end of the whole range, even when the 16-bar limit shows fewer.
  int rangeEnd = 0;
  double current = 0.0;
  int beatsPerBar = 4;
  bool separatorPerBar = false;
  std::function<std::string(int)> label;
  std::function<std::string(double)> currentLabel;
  std::function<void(int)> choose;
};

std::vector<ContextMenuItem> buildNumberedChoices(const NumberedChoices& choices);

// The three submenus for the slot shown by the model, in menu order with the
// glue and remove-section entries between them.
std::vector<ContextMenuItem> buildSectionEntries(Gridlark* owner, const std::shared_ptr<SlotModel>& model);

// "1 beat", "2 beats"; a value not whole as the stream writes it.
std::string beatsLabel(double beats);

}  // namespace gridlark
