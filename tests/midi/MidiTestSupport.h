// The main plug-in hosted by the simulated REAPER (the engine's fixture),
// with helpers to give cells keys and to play MIDI into it.
#pragma once

#include "core/MidiTogglable.h"
#include "midi/ControllerTemplateReader.h"
#include "tests/core/GridTestSupport.h"
#include "tests/engine/EngineFixture.h"

namespace gridlark::test {

constexpr int kNoteOn = 0x90;
constexpr int kNoteOff = 0x80;
constexpr int kControlChange = 0xB0;

class MidiTest : public EngineTest {
 protected:
  // Through the cell's "Assign MIDI" parameter, as every assignment goes.
  void assign(Cell* cell, MidiKey key) { plug->setCellMidiKey(cell, key); }
  void send(int status, int data1, int data2) {
    plug->ProcessMidiMsg(IMidiMsg(0, static_cast<uint8_t>(status), static_cast<uint8_t>(data1),
                                  static_cast<uint8_t>(data2)));
  }
  ControllerTemplate& activeTemplate() { return GridlarkTestPeer::activeTemplate(*plug); }
  void useTemplate(const std::string& json) {
    ControllerTemplate layout;
    readControllerTemplateText(layout, json, "test");
    activeTemplate() = layout;
  }
  double param(int index) { return plug->GetParam(index)->Value(); }
  void setToggleMode(Cell* cell, int mode) { plug->setCellMidiToggleModeParameter(cell, mode); }
};

}  // namespace gridlark::test
