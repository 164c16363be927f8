/*
 * Converts controller keys between their two bytes, the packed int and display text. For bytes
 * from 0 to 255, fromInt and toInt undo each other, and -1 stands for no key both ways. Both text
 * methods choose their wording by getKind.
 */
#include "midi/MidiKey.h"

#include "common/MidiNoteName.h"
#include "kit/IMidiMsg.h"

namespace gridlark {

MidiKey MidiKey::fromInt(int packed) {
  if (packed == -1) return NO_MIDI_KEY;
  // 36924 gives status 144 (0x90) and data 60, since 144 * 256 + 60 = 36924.
  return MidiKey((packed / 256) & 255, packed & 255);
}

MidiKey MidiKey::fromMidiMsg(const IMidiMsg& message) { return MidiKey(message.status, message.data1); }

MidiKey MidiKey::forNote(int note) { return MidiKey(0x90, note); }

int MidiKey::toInt() const {
  if (*this == NO_MIDI_KEY) return -1;
  // Unsigned arithmetic: a key built from out-of-range fields wraps instead of overflowing.
  return static_cast<int>(static_cast<unsigned>(status) * 256u + static_cast<unsigned>(data));
}

int MidiKey::getKind() const {
  if (data < 0 || data >= 128 || status < 0 || status > 255) return kOther;
  // The low four bits hold the channel, so 0x90 to 0x9F all count as note-on; note-off (0x80 to
  // 0x8F) is kOther.
  switch (status & 0xF0) {
    case 0x90:
      return kNoteOn;
    case 0xB0:
      return kControlChange;
    default:
      return kOther;
  }
}

std::string MidiKey::getShortText() const {
  switch (getKind()) {
    case kNoteOn:
      return getMidiNoteName(data);
    case kControlChange:
      return std::to_string(data);
    default:
      return "-";
  }
}

std::string MidiKey::getDescription() const {
  const std::string channel = " on channel " + std::to_string(getChannel());
  switch (getKind()) {
    case kNoteOn:
      return getMidiNoteName(data) + channel;
    case kControlChange:
      return "CC" + std::to_string(data) + channel;
    default:
      return "-";
  }
}

}  // namespace gridlark
