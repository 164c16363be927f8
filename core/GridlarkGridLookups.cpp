// Finding cells: by index and position, by parameter index, relative to the
// controller window, by predicate; the fixed MIDI keys of the active
// controller template; iteration; the whole-grid operations.
//
// Used from the audio thread and the main thread alike; nothing here changes
// the grid's shape, and nothing divides by the number of groups when there
// are none.
#include <algorithm>
#include <cstddef>
#include <unordered_set>

#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "framework/InstanceRegistry.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

// Looks the index up without adding an entry; an index the map doesn't hold gives NO_MIDI_KEY, so
// callers need no separate check for a missing key.
MidiKey findKey(const std::unordered_map<int, MidiKey>& map, int index) {
  auto found = map.find(index);
  return found == map.end() ? NO_MIDI_KEY : found->second;
}

}  // namespace

// ------------------------------------------------------------------ counts

int Gridlark::getDisplayedColumnCount() const {
  // The full-screen window has its own count, chosen by isFullScreen. Clamping happens on reading,
  // so a stored count below 0 or above kMaxDisplayedCount never reaches a caller through here.
  return std::clamp(isFullScreen ? numDisplayedColumnsFullScreen : numDisplayedColumns, 0, kMaxDisplayedCount);
}

int Gridlark::getDisplayedRowCount() const {
  return std::clamp(isFullScreen ? numDisplayedRowsFullScreen : numDisplayedRows, 0, kMaxDisplayedCount);
}

// ----------------------------------------------------------------- lookups

Group* Gridlark::getGroup(int index) const {
  // The range test comes before the cast to size_t, which would turn a negative index into a huge
  // one. Callers may therefore pass unchecked offsets and get null outside the grid.
  return index >= 0 && index < getGroupCount() ? groups[static_cast<size_t>(index)] : nullptr;
}

Scene* Gridlark::getScene(int index) const {
  return index >= 0 && index < getSceneCount() ? scenes[static_cast<size_t>(index)] : nullptr;
}

// Linear indexes run row by row, so the same n names another cell once the number of groups
// changes. With 8 groups, n = 19 is row 19 / 8 = 2, column 19 % 8 = 3. The test for no groups must
// stay ahead of the division.
Slot* Gridlark::getSlotByLinearIndex(int n) const {
  const int groupCount = getGroupCount();
  if (n < 0 || groupCount == 0) return nullptr;
  return getSlot(n / groupCount, n % groupCount);
}

// Each group owns CELL_PARAM_COUNT consecutive parameters, and the integer division maps any of
// them to its group: offsets 0 to CELL_PARAM_COUNT - 1 give group 0, the next block group 1. The
// type check first keeps out indexes that belong to scenes, slots or global parameters.
Group* Gridlark::getGroupByParamIndex(int index) const {
  if (getCellTypeOfParam(index) != Cell::kGroup) return nullptr;
  return getGroup((index - getFirstGroupParamIndex()) / CELL_PARAM_COUNT);
}

Scene* Gridlark::getSceneByParamIndex(int index) const {
  if (getCellTypeOfParam(index) != Cell::kScene) return nullptr;
  return getScene((index - getFirstSceneParamIndex()) / CELL_PARAM_COUNT);
}

Slot* Gridlark::getSlotByParamIndex(int index) const {
  if (getCellTypeOfParam(index) != Cell::kSlot || getGroupCount() == 0) return nullptr;
  // The slots' parameters start right after the global ones, in the row by row order of
  // getSlotByLinearIndex.
  return getSlotByLinearIndex((index - GLOBAL_PARAM_COUNT) / CELL_PARAM_COUNT);
}

// Turns a controller column into a grid column. With leftmostControlledColumn at 4, controller
// column 2 is group 6; where the window reaches past the last group the result is null.
Group* Gridlark::getControlledGroup(int column) const { return getGroup(column + leftmostControlledColumn); }

Scene* Gridlark::getControlledScene(int row) const { return getScene(row + upmostControlledRow); }

Slot* Gridlark::getControlledSlot(int row, int column) const {
  return getSlot(row + upmostControlledRow, column + leftmostControlledColumn);
}

// -------------------------------------------------------------- fixed keys

bool Gridlark::areTriggersFixed() const { return activeControllerTemplate.triggersAreFixed; }

// Takes a position on the controller, not in the grid; getFixedSlotMidiKey converts from grid
// positions.
MidiKey Gridlark::lookUpFixedSlotMidiKey(int row, int column) const {
  auto found = fixedSlotMidiKeys.find(GridPosition{row, column});
  return found == fixedSlotMidiKeys.end() ? NO_MIDI_KEY : found->second;
}

MidiKey Gridlark::lookUpFixedSceneMidiKey(int index) const { return findKey(fixedSceneMidiKeys, index); }

MidiKey Gridlark::lookUpFixedGroupMidiKey(int index) const { return findKey(fixedGroupMidiKeys, index); }

// The reverse of getControlledSlot's shift. With the window starting at row 4, column 8, the slot
// at row 5, column 10 is looked up as row 1, column 2. A slot above or left of the window gives a
// negative coordinate, and a position missing from the map gives NO_MIDI_KEY.
MidiKey Gridlark::getFixedSlotMidiKey(int row, int column) const {
  return lookUpFixedSlotMidiKey(row - upmostControlledRow, column - leftmostControlledColumn);
}

MidiKey Gridlark::getFixedSceneMidiKey(int index) const { return lookUpFixedSceneMidiKey(index - upmostControlledRow); }

MidiKey Gridlark::getFixedGroupMidiKey(int index) const {
  return lookUpFixedGroupMidiKey(index - leftmostControlledColumn);
}

// A cell's own on or off setting wins; any other mode follows the grid's default, so changing the
// default affects just those cells.
bool Gridlark::getEffectiveMidiToggleMode(const MidiTogglable* cell) const {
  switch (cell->getMidiToggleMode()) {
    case MidiTogglable::kOff:
      return false;
    case MidiTogglable::kOn:
      return true;
    default:
      return defaultMidiToggleMode;
  }
}

bool Gridlark::hasFixedMidiTrigger(const MidiLearnable* cell) const {
  if (!areTriggersFixed()) return false;
  const int kind = cell->getMidiKey().getKind();
  return kind == MidiKey::kNoteOn || kind == MidiKey::kControlChange;
}

// Compares packed keys at plain grid positions, without the window offset, and stops at the first
// difference: slots, then scenes, then groups. A grid without cells doesn't differ.
bool Gridlark::midiTriggersDifferFromTemplate() {
  const ControllerTemplate& layout = activeControllerTemplate;
  if (findSlot([&](Slot* slot) {
        return slot->getMidiKey().toInt() != layout.getSlotMidiKey(slot->getRow(), slot->getColumn());
      })) {
    return true;
  }
  if (findScene([&](Scene* scene) {
        return scene->getMidiKey().toInt() != layout.getSceneMidiKey(scene->getIndex());
      })) {
    return true;
  }
  return findGroup([&](Group* group) {
           return group->getMidiKey().toInt() != layout.getGroupMidiKey(group->getIndex());
         }) != nullptr;
}

// --------------------------------------------------------------- iteration

void Gridlark::forEachGroup(const std::function<void(Group*)>& function) const {
  // The count is read again before each call rather than once at the start.
  for (int i = 0; i < getGroupCount(); ++i) function(groups[static_cast<size_t>(i)]);
}

void Gridlark::forEachScene(const std::function<void(Scene*)>& function) const {
  for (int i = 0; i < getSceneCount(); ++i) function(scenes[static_cast<size_t>(i)]);
}

void Gridlark::forEachSlot(const std::function<void(Slot*)>& function) const {
  for (int row = 0; row < getSceneCount(); ++row) {
    for (int column = 0; column < getGroupCount(); ++column) function(getSlot(row, column));
  }
}

void Gridlark::forEachGroupModel(const std::function<void(std::shared_ptr<GroupModel>)>& function) const {
  // Walking by index with a fresh size survives a function that appends to the list, where an
  // iterator could dangle. The shared pointer is passed by value, which keeps the model alive
  // during the call even if it is removed from the list.
  for (size_t i = 0; i < groupModels.size(); ++i) function(groupModels[i]);
}

void Gridlark::forEachSceneModel(const std::function<void(std::shared_ptr<SceneModel>)>& function) const {
  for (size_t i = 0; i < sceneModels.size(); ++i) function(sceneModels[i]);
}

void Gridlark::forEachSlotModel(const std::function<void(std::shared_ptr<SlotModel>)>& function) const {
  // Each row is copied first: the function may change the list.
  for (size_t j = 0; j < slotModels.size(); ++j) {
    // The copied pointers also keep the models alive: one removed from this row during the walk is
    // still visited, one added to it is not.
    const std::vector<std::shared_ptr<SlotModel>> row = slotModels[j];
    for (const auto& model : row) function(model);
  }
}

Group* Gridlark::findGroup(const std::function<bool(Group*)>& predicate) const {
  for (int i = 0; i < getGroupCount(); ++i) {
    if (predicate(groups[static_cast<size_t>(i)])) return groups[static_cast<size_t>(i)];
  }
  return nullptr;
}

Scene* Gridlark::findScene(const std::function<bool(Scene*)>& predicate) const {
  for (int i = 0; i < getSceneCount(); ++i) {
    if (predicate(scenes[static_cast<size_t>(i)])) return scenes[static_cast<size_t>(i)];
  }
  return nullptr;
}

// Searches row by row, so of several matches the topmost wins, then the leftmost. The other slot
// searches in this class build on this order.
Slot* Gridlark::findSlot(const std::function<bool(Slot*)>& predicate) const {
  for (int row = 0; row < getSceneCount(); ++row) {
    for (int column = 0; column < getGroupCount(); ++column) {
      Slot* slot = getSlot(row, column);
      if (predicate(slot)) return slot;
    }
  }
  return nullptr;
}

// A null item matches the first slot whose getItem() is null, so pass a real item to find a clip.
Slot* Gridlark::findSlotByItem(MediaItem* item) const {
  return findSlot([item](Slot* slot) { return slot->getItem() == item; });
}

Slot* Gridlark::findSlotOfSession(const RecordingSession* session) const {
  // Without this test a null session would match the first slot that has no recording session.
  if (!session) return nullptr;
  return findSlot([session](Slot* slot) { return slot->getRecordingSession() == session; });
}

// Compares addresses only and never reads through the given pointer; null is not in the grid.
bool Gridlark::isInGrid(const Slot* slot) const {
  return slot && findSlot([slot](Slot* candidate) { return candidate == slot; }) != nullptr;
}

// The downcast relies on each registered instance being a Gridlark. Instances are searched in
// registry order and the first match ends the search.
Slot* Gridlark::findSlotOfItemInAnyInstance(MediaItem* item) {
  for (vessaloft::ReaperVstPlug* instance : getInstanceRegistry().getInstances()) {
    if (Slot* found = static_cast<Gridlark*>(instance)->findSlotByItem(item)) return found;
  }
  return nullptr;
}

std::unordered_set<MediaItem*> Gridlark::collectItemsInAnyInstance() {
  // Room for an item in every slot, the slots being restored included: a
  // load of thousands of slots then never grows the set.
  std::size_t slotCount = 0;
  for (vessaloft::ReaperVstPlug* instance : getInstanceRegistry().getInstances()) {
    slotCount += static_cast<std::size_t>(static_cast<Gridlark*>(instance)->getSlotCount());
  }
  std::unordered_set<MediaItem*> items;
  items.reserve(slotCount);
  for (vessaloft::ReaperVstPlug* instance : getInstanceRegistry().getInstances()) {
    static_cast<Gridlark*>(instance)->forEachSlot([&items](Slot* slot) {
      // Slots without an item are skipped, and an item held by several slots is stored once.
      if (MediaItem* item = slot->getItem()) items.insert(item);
    });
  }
  return items;
}

// The set sorts the names and merges equal ones: two filled slots named "Loop" give one entry.
std::set<std::string> Gridlark::collectClipNames() const {
  std::set<std::string> names;
  forEachSlot([&names](Slot* slot) {
    if (slot->isFilled()) names.insert(slot->getTakeName());
  });
  return names;
}

// ------------------------------------------------------------- whole grid

void Gridlark::clearMidiTriggerHeldFlags() {
  // dispatchCellKey sets a cell's flag on press and resets it on release; here the flags drop
  // without a release message.
  forEachScene([](Scene* scene) { scene->setMidiTriggerHeld(false); });
  forEachSlot([](Slot* slot) { slot->setMidiTriggerHeld(false); });
  forEachGroup([](Group* group) { group->setMidiTriggerHeld(false); });
}

// While these strings are empty, dispatchCellKey treats cell keys as ordinary triggers.
// ProcessMidiMsg calls this when a modifier key is released.
void Gridlark::clearModifierActions() {
  slotModifierAction.clear();
  sceneModifierAction.clear();
  groupModifierAction.clear();
}

// The kind is a Cell type. An empty result means that no modifier action applies, which is also
// the answer for other kinds. The string is a copy, so it stays valid if the modifier changes
// afterwards.
std::string Gridlark::getModifierAction(int kind) const {
  switch (kind) {
    case Cell::kSlot:
      return slotModifierAction;
    case Cell::kScene:
      return sceneModifierAction;
    case Cell::kGroup:
      return groupModifierAction;
    default:
      return {};
  }
}

// ----------------------------------------------------------- group tracks

void Gridlark::useSelectedTrackForGroup(Group* group) {
  // REAPER returns null when no track is selected, so the group then gets a null track, just as in
  // clearGroupTrack.
  group->setTrack(GetSelectedTrack(getProject(), 0));
  refreshGui();
}

void Gridlark::clearGroupTrack(Group* group) {
  group->setTrack(nullptr);
  refreshGui();
}

}  // namespace gridlark
