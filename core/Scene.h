// A row of the grid. Triggering it starts the slots of its row together; the
// scene itself only remembers whether it is triggered, its name, its MIDI key
// and its MIDI toggle mode.
#pragma once

#include <memory>
#include <string>

#include "core/CellIdentity.h"
#include "core/MidiTogglable.h"

namespace gridlark {


class Scene final : public MidiTogglable {
 public:
  Scene(Gridlark& owner, int index);
  ~Scene();

  int getType() const override { return kScene; }
  MidiKey getMidiKey() const override;
  std::string getName() override { return getDisplayName(); }

  int getIndex() const { return index; }
  void setIndex(int newIndex) { index = newIndex; }
  // "Scene " and the row number.
  std::string getDefaultName() const;
  // The custom name, or the default name; a custom name equal to the default
  // name is dropped for good.
  std::string getDisplayName();
  void setName(std::string newName) { name = std::move(newName); }
  const CellIdentity& getIdentity() const { return identity; }
  void setIdentity(const CellIdentity& newIdentity) { identity = newIdentity; }

  bool isTriggered() const { return triggered == 1; }
  int getTriggeredFlag() const { return triggered; }
  // Only the launching code changes the flag.
  void markTriggered() { triggered = 1; }
  void markUntriggered() { triggered = 0; }

  // Some slot of the row holds a valid item and is not recording.
  bool hasFilledSlot();
  void copySettingsTo(Scene& target);
  // Keys, toggle modes, triggered flags and names change places; the rows
  // keep their indexes.
  void swapWith(Scene& other);

  void redrawControl() const;

 private:
  int index;
  int triggered = 0;
  std::string name;
  CellIdentity identity = CellIdentity::makeNew();
};

}  // namespace gridlark
