// A column of the grid, bound to at most one REAPER track, on which the items
// of its slots lie. The scene group (index -1) stands for the column of scene
// buttons: it has no track, no slots and no parameter block.
#pragma once

#include <memory>
#include <string>

#include "core/CellIdentity.h"
#include "core/MidiLearnable.h"
#include "platform/reaper/ReaperTypes.h"

namespace gridlark {

class Group final : public MidiLearnable {
 public:
  static constexpr int kSceneGroupIndex = -1;
  // Exclusive mode choices, stored as in the group's parameter.
  static constexpr int kLikeDefault = 0;
  static constexpr int kOff = 1;
  static constexpr int kOn = 2;

  Group(Gridlark& owner, int index);
  ~Group() = default;

  int getType() const override { return kGroup; }
  MidiKey getMidiKey() const override;
  std::string getName() override;

  int getIndex() const { return index; }
  void setIndex(int newIndex) { index = newIndex; }
  bool isSceneGroup() const;
  const CellIdentity& getIdentity() const { return identity; }
  void setIdentity(const CellIdentity& newIdentity) { identity = newIdentity; }

  // The bound track after validation: while the plug-in's project is the
  // current one, a track REAPER no longer knows unbinds the group.
  MediaTrack* getTrack();
  // Binds the track (or none) and forgets a remembered GUID.
  void setTrack(MediaTrack* newTrack);
  const GUID& getTrackGuid() const { return trackGuid; }
  void setTrackGuid(const GUID& guid) { trackGuid = guid; }
  std::string getTrackDisplayName();
  // The track's display name, else "Group " and the column number.
  std::string getDisplayName();
  std::string getDefaultName() const;
  // An empty name restores the display name.
  void setName(std::string newName) { name = std::move(newName); }

  int getExclusiveMode() const { return exclusiveMode; }
  // Called by the parameter dispatch only.
  void setExclusiveMode(int mode) { exclusiveMode = mode; }

  // Selects the track alone and scrolls it into view.
  void selectTrack();
  void showTrackFx();
  void copySettingsTo(Group& target);
  void swapWith(Group& other);

  bool hasSlotNotAtRest();
  bool allSlotsAtRest() { return !hasSlotNotAtRest(); }

 private:
  GUID trackGuid{};
  int index;
  std::string name;
  MediaTrack* track = nullptr;
  int exclusiveMode = kLikeDefault;
  CellIdentity identity = CellIdentity::makeNew();
};

}  // namespace gridlark
