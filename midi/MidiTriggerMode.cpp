#include "midi/MidiTriggerMode.h"

#include "kit/IParam.h"

namespace gridlark {

namespace {

// Only a full press moves relative and toggle triggers, so that a release
// (value 0) and the intermediate values of a knob do nothing.
constexpr int kFullPress = 127;

}  // namespace

double AbsoluteMidiTriggerMode::mapValue(int midiValue, const IParam*) const { return midiValue / 127.0; }

double RelativeOneDirectionMidiTriggerMode::mapValue(int midiValue, const IParam* target) const {
  if (midiValue != kFullPress || !target) return kNothing;
  const double x = up ? target->Value() + target->GetStep() : target->Value() - target->GetStep();
  if (x < target->GetMin() || x > target->GetMax()) return kNothing;
  return target->GetNormalized(x);
}

double ToggleMidiTriggerMode::mapValue(int midiValue, const IParam* target) const {
  if (midiValue != kFullPress || !target) return kNothing;
  return target->GetNormalized(target->Value() == target->GetMax() ? target->GetMin() : target->GetMax());
}

std::unique_ptr<MidiTriggerMode> createMidiTriggerMode(const std::string& name) {
  if (name == "relative-up") return std::make_unique<RelativeOneDirectionMidiTriggerMode>(true);
  if (name == "relative-down") return std::make_unique<RelativeOneDirectionMidiTriggerMode>(false);
  if (name == "toggle") return std::make_unique<ToggleMidiTriggerMode>();
  return std::make_unique<AbsoluteMidiTriggerMode>();
}

}  // namespace gridlark
