#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/vst/vst2.h"

namespace sim {

// Builds a VstEvents list of MIDI and system-exclusive events and owns every
// byte it points to, for effProcessEvents. The list stays valid until the
// next add or clear.
class VstEventList {
 public:
  void addMidi(int offset, uint8_t status, uint8_t data1, uint8_t data2);
  void addSysEx(int offset, const std::vector<uint8_t>& bytes);
  void clear();

  int size() const { return static_cast<int>(order_.size()); }
  bool empty() const { return order_.empty(); }
  VstEvents* get();

 private:
  struct Entry {
    bool isSysEx;
    size_t slot;
  };
  std::vector<Entry> order_;
  std::vector<std::unique_ptr<VstMidiEvent>> midi_;
  std::vector<std::unique_ptr<VstMidiSysexEvent>> sysex_;
  std::vector<std::unique_ptr<std::vector<uint8_t>>> sysexBytes_;
  std::vector<unsigned char> listStorage_;
};

}  // namespace sim
