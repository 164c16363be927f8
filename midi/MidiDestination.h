// The cell that an incoming MIDI key triggers: one cell for good, or a
// position inside the controlled area, found again at every use so that the
// key follows the area when it scrolls.
#pragma once

namespace gridlark {

class Gridlark;
class MidiLearnable;

class MidiDestination {
 public:
  virtual ~MidiDestination() = default;
  // The cell the key triggers now; null when there is none.
  virtual MidiLearnable* resolve() const = 0;
};

class FixedMidiDestination final : public MidiDestination {
 public:
  explicit FixedMidiDestination(MidiLearnable* cell) : cell(cell) {}
  MidiLearnable* resolve() const override { return cell; }

 private:
  MidiLearnable* cell;
};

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
