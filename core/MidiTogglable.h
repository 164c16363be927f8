// A MIDI-triggered cell with a per-cell MIDI toggle mode (slots and scenes):
// 0 "Like default", 1 "Off" (momentary), 2 "On" (toggle). The mode mirrors
// the cell's "MIDI toggle mode" parameter, which alone writes it.
#pragma once

#include "core/MidiLearnable.h"

namespace gridlark {

class MidiTogglable : public MidiLearnable {
 public:
  static constexpr int kLikeDefault = 0;
  static constexpr int kOff = 1;
  static constexpr int kOn = 2;

  int getMidiToggleMode() const { return midiToggleMode; }
  // Called by the parameter dispatch only.
  void setMidiToggleMode(int mode) { midiToggleMode = mode; }
  // Gives the target this cell's mode through the target's parameter.
  void copyMidiToggleModeTo(MidiTogglable& target) const;
  // Keys (unless fixed) and toggle modes (always) change places.
  void swapWith(MidiTogglable& other);

 protected:
  explicit MidiTogglable(Gridlark& owner) : MidiLearnable(owner) {}
  ~MidiTogglable() = default;

 private:
  int midiToggleMode = kLikeDefault;
};

}  // namespace gridlark
