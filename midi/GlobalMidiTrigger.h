// A key of a controller template that drives a global parameter by name.
#pragma once

#include <memory>
#include <string>

#include "midi/MidiTriggerMode.h"

namespace gridlark {

class MidiTrigger {
 public:
  virtual ~MidiTrigger() = default;
  virtual int getType() const = 0;
};

class GlobalMidiTrigger final : public MidiTrigger {
 public:
  static constexpr int kType = 0;

  int getType() const override { return kType; }

  // A name of the global trigger targets; unknown names do nothing.
  std::string param;
  std::unique_ptr<MidiTriggerMode> mode;
  // Kept as the file gives them (-1 when absent); nothing reads them.
  int decrement = 0;
  int increment = 0;
  int midiKey = 0;
};

}  // namespace gridlark
