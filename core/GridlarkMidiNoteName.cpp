// The host's question for the name of a MIDI note: the name of the cell that
// the note triggers on channel 1, so that REAPER shows mapped notes by the
// names of their cells.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/Gridlark.h"
#include "core/MidiLearnable.h"
#include "framework/EnvironmentCheck.h"
#include "kit/PluginLock.h"

namespace gridlark {

bool Gridlark::MidiNoteName(int noteNumber, char* name) {
  if (!name) return false;
  name[0] = '\0';
  if (!vessaloft::isEnvironmentOk()) return false;
  PluginLockGuard guard(GetLock());
  MidiLearnable* cell = getCellByMidiKey(MidiKey::forNote(noteNumber));
  if (!cell) return false;
  const std::string cellName = cell->getName();
  const size_t length = std::min(cellName.size(), static_cast<size_t>(kMidiNoteNameSize - 1));
  std::memcpy(name, cellName.data(), length);
  name[length] = '\0';
  return true;
}

}  // namespace gridlark
