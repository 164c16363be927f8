// How the value byte of a MIDI message becomes a value of the parameter that
// a global trigger drives.
#pragma once

#include <memory>
#include <string>

class IParam;

namespace gridlark {

class MidiTriggerMode {
 public:
  // Means: leave the parameter alone.
  static constexpr double kNothing = -1.0;

  virtual ~MidiTriggerMode() = default;
  // The normalised value to give the target, or kNothing.
  virtual double mapValue(int midiValue, const IParam* target) const = 0;
};

// A fader or knob drives the parameter directly: value / 127.
class AbsoluteMidiTriggerMode final : public MidiTriggerMode {
 public:
  double mapValue(int midiValue, const IParam* target) const override;
};

// A button that moves the parameter one step up (or down) on a full press;
// a step beyond the range is ignored.
class RelativeOneDirectionMidiTriggerMode final : public MidiTriggerMode {
 public:
  explicit RelativeOneDirectionMidiTriggerMode(bool up) : up(up) {}
  double mapValue(int midiValue, const IParam* target) const override;

 private:
  bool up;
};

// A button that switches the parameter between its minimum and maximum on a
// full press.
class ToggleMidiTriggerMode final : public MidiTriggerMode {
 public:
  double mapValue(int midiValue, const IParam* target) const override;
};

// "relative-up", "relative-down", "toggle"; any other name is absolute.
std::unique_ptr<MidiTriggerMode> createMidiTriggerMode(const std::string& name);

}  // namespace gridlark
