// The controller button, pad or knob that triggers something: the status byte
// and first data byte of the MIDI message it sends.
//
// Outside memory a key travels packed into one int: status * 256 + data,
// -1 for no key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct IMidiMsg;

namespace gridlark {

struct MidiKey {
  enum Kind { kOther = 0, kNoteOn = 1, kControlChange = 2 };

  int status = -1;
  int data = -1;

  constexpr MidiKey() = default;
  constexpr MidiKey(int status, int data) : status(status), data(data) {}

  static MidiKey fromInt(int packed);
  static MidiKey fromMidiMsg(const IMidiMsg& message);
  // A note-on key on channel 1.
  static MidiKey forNote(int note);

  int toInt() const;
  // Channels counted from 1.
  int getChannel() const { return (status & 15) + 1; }
  // kNoteOn and kControlChange need a data byte below 128.
  int getKind() const;
  // The note name, the controller number, or "-".
  std::string getShortText() const;
  // "C4 on channel 1", "CC7 on channel 2", or "-".
  std::string getDescription() const;

  constexpr bool operator==(const MidiKey&) const = default;
};

inline constexpr MidiKey NO_MIDI_KEY{-1, -1};

}  // namespace gridlark

// Status and data side by side, so that no two keys share a hash: mixed
// into one byte, the 4096 keys of a large grid fell on 128 values and a
// lookup walked a chain of 32.
template <>
struct std::hash<gridlark::MidiKey> {
  std::size_t operator()(const gridlark::MidiKey& key) const noexcept {
    const std::uint64_t packed = static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.status)) << 32 |
                                 static_cast<std::uint32_t>(key.data);
    return std::hash<std::uint64_t>{}(packed);
  }
};
