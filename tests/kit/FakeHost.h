// A host callback that records what a plug-in asks of its host and answers
// with values a test sets beforehand.
#pragma once

#include "platform/vst/vst2.h"

#include <cstdint>
#include <string>
#include <vector>

struct HostCall {
  VstInt32 opcode;
  VstInt32 index;
  VstIntPtr value;
  float opt;
};

struct SentEvent {
  VstInt32 type;
  VstInt32 byteSize;
  VstInt32 deltaFrames;
  std::vector<uint8_t> bytes;  // MIDI data (4 bytes) or the system-exclusive dump
};

class FakeHost {
 public:
  FakeHost();
  ~FakeHost();

  // The callback to hand to a plug-in; it reaches the current FakeHost.
  static VstIntPtr VSTCALLBACK Callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                        void* ptr, float opt);

  int Count(VstInt32 opcode) const;
  std::vector<HostCall> CallsOf(VstInt32 opcode) const;

  std::string productString = "REAPER";
  VstIntPtr vendorVersion = 51600;
  VstIntPtr processLevel = kVstProcessLevelRealtime;
  VstTimeInfo timeInfo{};
  bool answerTime = true;

  std::vector<HostCall> calls;
  std::vector<SentEvent> sentEvents;

 private:
  VstIntPtr Answer(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
};
