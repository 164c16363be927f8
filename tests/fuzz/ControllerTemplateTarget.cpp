// A controller template file as a user might download or edit it: read, and
// when accepted, made the active template of a main plug-in whose every key
// is then pressed and released. The plug-in's own export must read back.
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "core/Gridlark.h"
#include "midi/ControllerTemplateReader.h"
#include "tests/fuzz/FuzzSession.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/scenarios/GridlarkInstance.h"

namespace gridlark::fuzz {

namespace {

std::vector<MidiKey> keysOf(const ControllerTemplate& layout) {
  std::vector<MidiKey> keys;
  for (const SlotTriggerEntry& entry : layout.slotTriggers) keys.push_back(MidiKey::fromInt(entry.midiKey));
  for (const IndexedTriggerEntry& entry : layout.sceneTriggers) keys.push_back(MidiKey::fromInt(entry.midiKey));
  for (const IndexedTriggerEntry& entry : layout.groupTriggers) keys.push_back(MidiKey::fromInt(entry.midiKey));
  for (int packed : {layout.scrollLeftKey, layout.scrollRightKey, layout.scrollUpKey, layout.scrollDownKey})
    keys.push_back(MidiKey::fromInt(packed));
  for (const auto& [key, trigger] : layout.globalTriggers) keys.push_back(key);
  for (const auto& [key, command] : layout.reaperCommands) keys.push_back(key);
  for (const auto& [key, modifier] : layout.modifiers) keys.push_back(key);
  return keys;
}

void press(Gridlark& plug, MidiKey key, int value) {
  if (key.status < 0 || key.status > 255 || key.data < 0 || key.data > 127) return;
  plug.ProcessMidiMsg(IMidiMsg(0, static_cast<uint8_t>(key.status), static_cast<uint8_t>(key.data),
                               static_cast<uint8_t>(value)));
}

}  // namespace

void controllerTemplate(Input input) {
  session();
  const std::string text(input.begin(), input.end());
  ControllerTemplate layout;
  try {
    readControllerTemplateText(layout, text, "fuzz");
  } catch (const std::exception&) {
    return;  // a refused file is the reader doing its work
  }
  {
    test::GridlarkInstance plug;
    for (bool overwrite : {false, true}) {
      plug->activateControllerTemplate(layout, overwrite);
      for (MidiKey key : keysOf(layout)) {
        press(*plug, key, 127);
        press(*plug, key, 0);
      }
      settleSession();
    }
    ControllerTemplate exported;
    try {
      readControllerTemplateText(exported, plug->buildExampleControllerTemplate(), "export");
    } catch (const std::exception&) {
      std::abort();  // the plug-in wrote a template it cannot read
    }
  }
  settleSession();
}

}  // namespace gridlark::fuzz
