// The cell that an incoming MIDI key triggers: one cell for good, or (with a
// fixed controller layout, core/DynamicMidiDestinations.h) a position inside
// the controlled area.
#pragma once

namespace gridlark {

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

}  // namespace gridlark
