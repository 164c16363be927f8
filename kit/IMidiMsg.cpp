/*
 * Packs note and controller events into status and data bytes, and reads the kind, note and
 * velocity back out. The readers go through StatusMsg, so a message of another kind gives -1.
 */
#include "kit/IMidiMsg.h"

#include <cmath>

namespace {

// Note on (9) for channel 2 gives 0x92; channel 17 is masked to 1.
uint8_t StatusByte(int kind, int channel) { return static_cast<uint8_t>((kind << 4) | (channel & 0x0F)); }

uint8_t DataByte(int value) { return static_cast<uint8_t>(value); }

}  // namespace

IMidiMsg::StatusKind IMidiMsg::StatusMsg() const {
  // Bytes below 0x80 are not status bytes, and those from 0xF0 up carry no channel.
  if (status < 0x80 || status >= 0xF0) return kNone;
  return static_cast<StatusKind>(status >> 4);
}

int IMidiMsg::NoteNumber() const {
  switch (StatusMsg()) {
    case kNoteOff:
    case kNoteOn:
    case kPolyAftertouch:
      return data1;
    default:
      return -1;
  }
}

int IMidiMsg::Velocity() const {
  switch (StatusMsg()) {
    case kNoteOff:
    case kNoteOn:
      return data2;
    default:
      return -1;
  }
}

void IMidiMsg::MakeNoteOnMsg(int noteNumber, int velocity, int offsetIn, int channel) {
  status = StatusByte(kNoteOn, channel);
  data1 = DataByte(noteNumber);
  data2 = DataByte(velocity);
  offset = offsetIn;
}

void IMidiMsg::MakeNoteOffMsg(int noteNumber, int offsetIn, int channel) {
  status = StatusByte(kNoteOff, channel);
  data1 = DataByte(noteNumber);
  data2 = 0;
  offset = offsetIn;
}

void IMidiMsg::MakeControlChangeMsg(int controller, double value, int channel) {
  // Out-of-range values would wrap around the data byte; keep them in 0..1.
  const double clamped = std::isfinite(value) ? std::fmin(std::fmax(value, 0.0), 1.0) : 0.0;
  status = StatusByte(kControlChange, channel);
  data1 = DataByte(controller);
  // A value of 0.5 gives 63.5, stored as 63; NaN and both infinities give 0.
  data2 = DataByte(static_cast<int>(clamped * 127.0));
  offset = 0;
}
