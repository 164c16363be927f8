/*
 * Names a note by its remainder and quotient over 12: 61 gives index 1, octave 4, "C#4".
 */
#include "common/MidiNoteName.h"

namespace gridlark {

std::string getMidiNoteName(int note) {
  static const char* const kNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  if (note < 0 || note > 127) return "-";
  return kNames[note % 12] + std::to_string(note / 12 - 1);
}

}  // namespace gridlark
