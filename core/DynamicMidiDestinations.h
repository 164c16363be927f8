// The destinations of a fixed controller layout: a position inside the
// controlled area, found again in the plug-in at every use, so that the key
// follows the area when it scrolls.
#pragma once

#include "midi/MidiDestination.h"

namespace gridlark {

class Gridlark;

class DynamicSlotMidiDestination final : public MidiDestination {
 public:
  DynamicSlotMidiDestination(const Gridlark& owner, int row, int column) : owner(owner), row(row), column(column) {}
  MidiLearnable* resolve() const override;
  int getRow() const { return row; }
  int getColumn() const { return column; }

 private:
  const Gridlark& owner;
  int row;
  int column;
};

class DynamicSceneMidiDestination final : public MidiDestination {
 public:
  DynamicSceneMidiDestination(const Gridlark& owner, int row) : owner(owner), row(row) {}
  MidiLearnable* resolve() const override;
  int getRow() const { return row; }

 private:
  const Gridlark& owner;
  int row;
};

class DynamicGroupMidiDestination final : public MidiDestination {
 public:
  DynamicGroupMidiDestination(const Gridlark& owner, int column) : owner(owner), column(column) {}
  MidiLearnable* resolve() const override;
  int getColumn() const { return column; }

 private:
  const Gridlark& owner;
  int column;
};

}  // namespace gridlark
