/*
 * Builds the context menu entries that edit a slot's clip: section start and length, glue, section
 * removal and anacrusis. buildSectionEntries reads the item once for labels, ranges and check
 * marks; three helpers put these into a NumberedChoices, which buildNumberedChoices turns into
 * menu items. The actions hold the model, not the item, and look up the slot or item again when
 * chosen, because it may have changed while the menu was open.
 */
#include "ui/SectionSubmenus.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/Gridlark.h"
#include "core/ItemAttributes.h"
#include "core/ItemTempo.h"
#include "core/ReaperSources.h"
#include "core/SamplePrecision.h"
#include "core/SectionDisplay.h"
#include "core/Slot.h"
#include "ui/ViewModels.h"

namespace gridlark {

namespace {

constexpr int kMaxBars = 16;

// Every choice below edits the slot's item, so each one is a step of its own
// in REAPER's undo history.
const char* const kOnlyForBeatTimebase = "Only available for items with timebase \"Beats (position, length, rate)\"";

// The stream's default format keeps six significant digits and drops trailing zeros: 4.0 becomes
// "4" and 1.0 / 3 becomes "0.333333".
std::string formatNumber(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// Rounds both sides first, since beats converted from seconds seldom equal a whole number exactly.
bool sameValue(double a, double b) { return roundToSample(a) == roundToSample(b); }

ContextMenuItem choiceItem(const NumberedChoices& choices, int n) {
  ContextMenuItem item;
  item.label = choices.label(n);
  item.checked = sameValue(n, choices.current);
  // Copies the function, because the menu item outlives the NumberedChoices it is built from.
  item.action = [choose = choices.choose, n] { choose(n); };
  return item;
}

ContextMenuItem submenu(const std::string& label, std::vector<ContextMenuItem> entries) {
  ContextMenuItem item;
  item.label = label;
  item.subItems = std::move(entries);
  return item;
}

// Keeps the entry in its place in the menu, with one disabled line inside that gives the reason.
ContextMenuItem onlyForBeatTimebase(const std::string& label) {
  ContextMenuItem unavailable;
  unavailable.label = kOnlyForBeatTimebase;
  unavailable.enabled = false;
  return submenu(label, {unavailable});
}

MediaItem* itemOf(const std::shared_ptr<SlotModel>& model) { return model->slot ? model->slot->getItem() : nullptr; }

// Beats are counted from 1, so an offset of 4 beats into the source shows as beat 5.
double sectionStartBeats(MediaItem* item) {
  return 1.0 + sourceSecondsToBeats(item, getSectionStartOffset(getItemSource(item)));
}

double sectionLengthBeats(MediaItem* item) { return sourceSecondsToBeats(item, getItemSourceLength(item, false)); }

// lround gives no defined result for NaN or infinity, so those become 0. Halves round away from
// zero: 2.5 gives 3.
int roundedToInt(double value) { return std::isfinite(value) ? static_cast<int>(std::lround(value)) : 0; }

std::vector<ContextMenuItem> sectionStartChoices(Gridlark* owner, const std::shared_ptr<SlotModel>& model,
                                                 MediaItem* item, int beatsPerBar) {
  NumberedChoices choices;
  choices.first = getSectionStartMinDisplayValue(item);
  choices.rangeEnd = getSectionLengthMaxDisplayValue(item);
  choices.current = sectionStartBeats(item);
  choices.beatsPerBar = beatsPerBar;
  choices.separatorPerBar = true;
  choices.label = [](int n) { return "Beat " + std::to_string(n); };
  choices.currentLabel = [](double value) { return "Beat " + formatNumber(value); };
  choices.choose = [owner, model](int n) {
    if (MediaItem* current = itemOf(model)) {
      owner->runWithUndo("Set section start", [owner, current, n] { owner->setItemSectionStart(current, n); });
    }
  };
  return buildNumberedChoices(choices);
}

std::vector<ContextMenuItem> sectionLengthChoices(Gridlark* owner, const std::shared_ptr<SlotModel>& model,
                                                  MediaItem* item, int beatsPerBar) {
  NumberedChoices choices;
  choices.first = 1;
  choices.rangeEnd = getSectionLengthMaxDisplayValue(item);
  choices.current = sectionLengthBeats(item);
  choices.beatsPerBar = beatsPerBar;
  choices.separatorPerBar = true;
  // The length that reaches the last beat from the current start: with rangeEnd 16 and a start at
  // beat 5 it is 16 - 5 + 1 = 12, covering beats 5 to 16. A fractional start is rounded first.
  const int endOfSource = choices.rangeEnd - roundedToInt(sectionStartBeats(item)) + 1;
  choices.label = [endOfSource](int n) {
    return beatsLabel(n) + (n == endOfSource ? " (end of source)" : "");
  };
  choices.currentLabel = [](double value) { return formatNumber(value) + " beats"; };
  choices.choose = [owner, model](int n) {
    if (MediaItem* current = itemOf(model)) {
      owner->runWithUndo("Set section length", [owner, current, n] { owner->setItemSectionLength(current, n); });
    }
  };
  return buildNumberedChoices(choices);
}

std::vector<ContextMenuItem> anacrusisChoices(Gridlark* owner, const std::shared_ptr<SlotModel>& model, Slot* slot,
                                              int beatsPerBar) {
  NumberedChoices choices;
  choices.first = 0;
  // An anacrusis is shorter than a bar: 4 beats per bar offer 0 to 3.
  choices.rangeEnd = beatsPerBar - 1;
  choices.current = slot->getAnacrusisLength();
  choices.beatsPerBar = beatsPerBar;
  choices.label = [](int n) { return beatsLabel(n); };
  choices.currentLabel = [](double value) { return formatNumber(value) + " beats"; };
  choices.choose = [owner, model](int n) {
    if (Slot* current = model->slot) owner->runWithUndo("Set anacrusis", [current, n] { current->setAnacrusis(n); });
  };
  return buildNumberedChoices(choices);
}

}  // namespace

std::string beatsLabel(double beats) { return formatNumber(beats) + (beats == 1.0 ? " beat" : " beats"); }

// Lists the whole numbers from first to rangeEnd, cut off after kMaxBars bars: with 4 beats per
// bar, a rangeEnd of 100 stops at 64. A current value that equals none of them gets a line of its
// own, without an action, at its place in the order. An empty range gives an empty list.
std::vector<ContextMenuItem> buildNumberedChoices(const NumberedChoices& choices) {
  const int shownLast = std::min(choices.rangeEnd, kMaxBars * std::max(choices.beatsPerBar, 1));
  std::vector<ContextMenuItem> items;
  bool matched = false;
  // Needs its own pass, because the line before the first choice depends on the result.
  for (int n = choices.first; n <= shownLast; ++n) matched = matched || sameValue(n, choices.current);
  const bool hasChoices = choices.first <= shownLast;
  const bool before = !matched && hasChoices && choices.current < choices.first;
  // When the list was cut off, a current value past its end gets no line, as it may be one of the
  // choices left out. With rangeEnd 8, a current value of 9.5 follows the 8.
  const bool after = !matched && hasChoices && choices.current > shownLast && shownLast == choices.rangeEnd;
  if (before) items.push_back(ContextMenuItem(choices.currentLabel(choices.current)));
  for (int n = choices.first; n <= shownLast; ++n) {
    // With 4 beats per bar the separators come before 5, 9 and 13. One beat per bar gives none, as
    // n % 1 is 0.
    if (choices.separatorPerBar && n > 1 && choices.beatsPerBar > 0 && n % choices.beatsPerBar == 1) {
      items.push_back(ContextMenuItem::makeSeparator());
    }
    items.push_back(choiceItem(choices, n));
    // A current value of 4.5 goes between 4 and 5. The last number is left to the after case,
    // which would otherwise add the same line twice.
    if (!matched && choices.current > n && choices.current < n + 1 && n < shownLast) {
      items.push_back(ContextMenuItem(choices.currentLabel(choices.current)));
    }
  }
  if (after) items.push_back(ContextMenuItem(choices.currentLabel(choices.current)));
  return items;
}

std::vector<ContextMenuItem> buildSectionEntries(Gridlark* owner, const std::shared_ptr<SlotModel>& model) {
  Slot* slot = model->slot;
  MediaItem* item = slot ? slot->getItem() : nullptr;
  if (!item) return {};
  const bool beats = hasBeatTimebase(item);
  // At least 1, so that the anacrusis range still holds 0 when no beats per bar are found.
  const int beatsPerBar = std::max(getBeatsPerBarAtItem(item), 1);
  const bool section = itemHasSectionSource(item);

  std::vector<ContextMenuItem> entries;
  // Only the chosen branch is evaluated, so the beat ranges are not worked out for items with
  // another timebase.
  entries.push_back(beats ? submenu("Section start position", sectionStartChoices(owner, model, item, beatsPerBar))
                          : onlyForBeatTimebase("Section start position"));
  entries.push_back(beats ? submenu("Section length", sectionLengthChoices(owner, model, item, beatsPerBar))
                          : onlyForBeatTimebase("Section length"));

  // Glue needs a filled slot but no section; the label tells whether a section will be applied
  // with it.
  entries.push_back(makeActionItem(section ? "Glue clip (apply section)" : "Glue clip", slot->isFilled(),
                                   [owner, model] {
                                     if (Slot* current = model->slot) {
                                       owner->runWithUndo("Glue clip", [owner, current] { owner->glueSlotClip(current); });
                                     }
                                   }));
  entries.push_back(makeActionItem("Remove section", section, [owner, model] {
    if (MediaItem* current = itemOf(model)) {
      owner->runWithUndo("Remove section", [owner, current] { owner->removeSourceSection(current); });
    }
  }));

  entries.push_back(beats ? submenu("Anacrusis length", anacrusisChoices(owner, model, slot, beatsPerBar))
                          : onlyForBeatTimebase("Anacrusis length"));
  return entries;
}

}  // namespace gridlark
