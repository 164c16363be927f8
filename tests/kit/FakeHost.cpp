/*
 * Plays the host's side of the VST callback for tests. The static Callback carries no user
 * pointer, so it forwards to the instance constructed last, whose Answer logs the call and then
 * picks a reply by opcode. Tests set the public answer fields first, let the plug-in run, and read
 * the log through Count and CallsOf or the copied events in sentEvents. A FakeHost therefore has
 * to be constructed before the plug-in that will call it.
 */
#include "tests/kit/FakeHost.h"

#include <algorithm>
#include <cstring>

namespace {
FakeHost* current = nullptr;
}

FakeHost::FakeHost() { current = this; }

FakeHost::~FakeHost() {
  // Destroying an older instance leaves a newer one reachable. Once the newest is gone, callbacks
  // answer 0; an older one still alive is not put back.
  if (current == this) current = nullptr;
}

VstIntPtr FakeHost::Callback(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  return current ? current->Answer(opcode, index, value, ptr, opt) : 0;
}

VstIntPtr FakeHost::Answer(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  // Logged before the switch, so opcodes that fall to the default answer of 0 can be counted too.
  calls.push_back({opcode, index, value, opt});
  switch (opcode) {
    case audioMasterGetProductString:
      std::strcpy(static_cast<char*>(ptr), productString.c_str());
      return 1;
    case audioMasterGetVendorVersion:
      return vendorVersion;
    case audioMasterGetCurrentProcessLevel:
      return processLevel;
    case audioMasterGetTime:
      return answerTime ? reinterpret_cast<VstIntPtr>(&timeInfo) : 0;
    case audioMasterProcessEvents: {
      const auto* events = static_cast<const VstEvents*>(ptr);
      for (VstInt32 i = 0; i < events->numEvents; ++i) {
        const VstEvent* event = events->events[i];
        SentEvent sent{event->type, event->byteSize, event->deltaFrames, {}};
        if (event->type == kVstMidiType) {
          const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
          sent.bytes.assign(midi->midiData, midi->midiData + 4);
        } else if (event->type == kVstSysExType) {
          const auto* sysex = reinterpret_cast<const VstMidiSysexEvent*>(event);
          // The bytes are copied because the dump belongs to the sender and may be gone after the
          // call.
          sent.bytes.assign(sysex->sysexDump, sysex->sysexDump + sysex->dumpBytes);
        }
        sentEvents.push_back(sent);
      }
      return 1;
    }
    default:
      return 0;
  }
}

int FakeHost::Count(VstInt32 opcode) const {
  return static_cast<int>(
      std::count_if(calls.begin(), calls.end(), [opcode](const HostCall& call) { return call.opcode == opcode; }));
}

std::vector<HostCall> FakeHost::CallsOf(VstInt32 opcode) const {
  std::vector<HostCall> found;
  for (const HostCall& call : calls) {
    if (call.opcode == opcode) found.push_back(call);
  }
  return found;
}
