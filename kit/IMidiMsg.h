// A short MIDI message with its position in the audio block, and a
// system-exclusive message.
#pragma once

#include <cstdint>

struct IMidiMsg {
  enum StatusKind {
    kNone = 0,
    kNoteOff = 8,
    kNoteOn = 9,
    kPolyAftertouch = 10,
    kControlChange = 11,
    kProgramChange = 12,
    kChannelAftertouch = 13,
    kPitchWheel = 14,
  };

  int32_t offset = 0;  // sample offset within the current block
  uint8_t status = 0;
  uint8_t data1 = 0;
  uint8_t data2 = 0;

  IMidiMsg() = default;
  IMidiMsg(int32_t offset, uint8_t status, uint8_t data1, uint8_t data2)
      : offset(offset), status(status), data1(data1), data2(data2) {}

  // The message kind for channel messages (0x80-0xEF), else kNone.
  StatusKind StatusMsg() const;
  int Channel() const { return status & 0x0F; }
  int NoteNumber() const;  // -1 unless note off, note on or poly aftertouch
  int Velocity() const;    // -1 unless note off or note on

  // Channels outside 0-15 are masked to their low four bits so that they
  // never change the message kind.
  void MakeNoteOnMsg(int noteNumber, int velocity, int offset, int channel = 0);
  void MakeNoteOffMsg(int noteNumber, int offset, int channel = 0);
  // value is 0..1; data2 is value * 127 truncated.
  void MakeControlChangeMsg(int controller, double value, int channel = 0);

  bool operator==(const IMidiMsg&) const = default;
};

struct ISysEx {
  int32_t offset = 0;
  int32_t size = 0;
  const uint8_t* data = nullptr;  // not owned

  ISysEx() = default;
  ISysEx(int32_t offset, const uint8_t* data, int32_t size) : offset(offset), size(size), data(data) {}
};
