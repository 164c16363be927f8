/*
 * Ties a grid column to a REAPER track and derives the column's name, MIDI key and activity from
 * it. Code that uses the track goes through getTrack, which checks the stored handle first, so a
 * deleted track acts like no track. Changes of the exclusive mode go through the owner's parameter
 * instead of the field. Copying and swapping build on these same paths.
 */
#include "core/Group.h"

#include <utility>

#include "core/Gridlark.h"
#include "core/Slot.h"
#include "core/TrackHelpers.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

// REAPER's action that scrolls the selected tracks into view.
constexpr int kScrollSelectedTracksIntoView = 40913;

}  // namespace

Group::Group(Gridlark& owner, int index) : MidiLearnable(owner), index(index) {}

bool Group::isSceneGroup() const { return getOwner().getSceneGroup() == this; }

// The scene group keeps using its learned key when the triggers are fixed.
MidiKey Group::getMidiKey() const {
  if (!getOwner().areTriggersFixed() || index == kSceneGroupIndex) return getLearnedMidiKey();
  return getOwner().getFixedGroupMidiKey(index);
}

MediaTrack* Group::getTrack() {
  if (!track) return nullptr;
  ReaProject* project = getOwner().getProject();
  if (EnumProjects(-1, nullptr, 0) == project) {
    if (!ValidatePtr(track, "MediaTrack*")) {
      // The owner clears the binding, so later calls return at the first test.
      getOwner().clearGroupTrack(this);
      return nullptr;
    }
    return track;
  }
  // REAPER validates tracks only in the current project; the binding stays.
  if (!ValidatePtr(project, "ReaProject*")) return nullptr;
  return track;
}

void Group::setTrack(MediaTrack* newTrack) {
  track = newTrack;
  trackGuid = GUID{};
}

std::string Group::getTrackDisplayName() { return gridlark::getTrackDisplayName(getTrack()); }

// The index counts from 0, the name from 1: index 0 gives "Group 1".
std::string Group::getDefaultName() const { return "Group " + std::to_string(index + 1); }

std::string Group::getDisplayName() {
  if (MediaTrack* valid = getTrack()) return gridlark::getTrackDisplayName(valid);
  return getDefaultName();
}

// A custom name equal to the display name is dropped for good, so the group
// follows later renames of its track.
std::string Group::getName() {
  const std::string display = getDisplayName();
  if (name.empty()) return display;
  if (name == display) {
    name.clear();
    return display;
  }
  return name;
}

void Group::selectTrack() {
  MediaTrack* valid = getTrack();
  if (!valid) return;
  SetOnlyTrackSelected(valid);
  Main_OnCommandEx(kScrollSelectedTracksIntoView, 0, getOwner().getProject());
}

void Group::showTrackFx() {
  if (MediaTrack* valid = getTrack()) showTrackFxChain(valid);
}

void Group::copySettingsTo(Group& target) {
  target.setTrack(getTrack());
  getOwner().setGroupExclusiveModeParameter(&target, exclusiveMode);
  target.name = getName();
}

void Group::swapWith(Group& other) {
  swapMidiKeys(other);
  // Both names are read before the tracks change places, because getName falls back on the track's
  // name. A name that merely repeats the track's is dropped again by the next getName, as the
  // track has moved along with it.
  const std::string othersName = other.getName();
  other.name = getName();
  name = othersName;
  std::swap(track, other.track);
  std::swap(identity, other.identity);
  // Saved first, because the next call overwrites it.
  const int othersMode = other.exclusiveMode;
  getOwner().setGroupExclusiveModeParameter(&other, exclusiveMode);
  getOwner().setGroupExclusiveModeParameter(this, othersMode);
}

bool Group::hasSlotNotAtRest() {
  Gridlark& owner = getOwner();
  if (isSceneGroup()) {
    // The scene group answers for the whole grid by asking the groups in turn.
    return owner.findGroup([](Group* group) { return group->hasSlotNotAtRest(); }) != nullptr;
  }
  for (int row = 0; row < owner.getSceneCount(); ++row) {
    Slot* slot = owner.getSlot(row, index);
    if (slot && !slot->isItemAtRest()) return true;
  }
  return false;
}

}  // namespace gridlark
