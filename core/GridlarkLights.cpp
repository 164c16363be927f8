// Controller lights: pad controllers light a pad when they receive the key
// the pad sends, so each slot's and scene's key is sent back with the value
// the active template gives the cell's state. Sent on whatever thread
// changes the state, without waiting for an answer: a lost message is
// repaired by the next refresh.
#include "core/Gridlark.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "kit/PluginLock.h"

namespace gridlark {

namespace {

// The short flash of a blinking note light, in samples.
constexpr int kBlinkNoteOffOffset = 200;

}  // namespace

bool Gridlark::isLightSent(MidiKey key) const {
  return key != NO_MIDI_KEY && activeControllerTemplate.visualFeedbackIsEnabled;
}

void Gridlark::sendLightMessage(MidiKey key, int value, bool blink) {
  const ControllerTemplate& layout = activeControllerTemplate;
  if (!isLightSent(key)) return;
  const int channel = key.getChannel() - 1;
  if (key.getKind() == MidiKey::kNoteOn) {
    IMidiMsg light;
    if (value <= 0 && !layout.sendZeroVelocityNoteOns) {
      light.MakeNoteOffMsg(key.data, 0, channel);
    } else {
      light.MakeNoteOnMsg(key.data, value, 0, channel);
    }
    SendMidiMsg(light);
    if (blink) {
      IMidiMsg dark;
      dark.MakeNoteOffMsg(key.data, kBlinkNoteOffOffset, channel);
      SendMidiMsg(dark);
    }
    return;
  }
  const auto status = static_cast<uint8_t>(0xB0 | (channel & 0x0F));
  const auto controller = static_cast<uint8_t>(key.data & 0x7F);
  SendMidiMsg(IMidiMsg(0, status, controller, static_cast<uint8_t>(value & 0xFF)));
  if (blink) SendMidiMsg(IMidiMsg(0, status, controller, 0));
}

int Gridlark::getSlotLightValue(Slot* slot, bool& blink) {
  const ControllerTemplate::Lights& lights = activeControllerTemplate.lights;
  const bool beat = activeControllerTemplate.beatIndicationIsEnabled;
  blink = false;
  const bool recordingStarted = slot->isRecordingStarted();
  if (!slot->isFilled() && !recordingStarted) return -1;
  switch (slot->computeState()) {
    case SlotState::STOPPED:
      return lights.stopped;
    case SlotState::ALMOST_PLAYING:
    case SlotState::PLAYING_ANACRUSIS:
      blink = beat;
      return lights.almostPlaying;
    case SlotState::PLAYING:
      return recordingStarted ? lights.recording : lights.playing;
    case SlotState::ALMOST_STOPPING:
    case SlotState::ENDED_BEFORE_STOP:
      blink = beat;
      return lights.almostStopping;
  }
  return lights.stopped;
}

// A slot's state costs REAPER calls: it is worked out only for a light
// that will be sent.
void Gridlark::sendSlotFeedback(Slot* slot, bool force) {
  // Feedback is asked first, and the key found once: finding it is not free.
  if (!slot || !activeControllerTemplate.visualFeedbackIsEnabled) return;
  const MidiKey key = slot->getMidiKey();
  if (!isLightSent(key)) return;
  bool blink = false;
  const int value = getSlotLightValue(slot, blink);
  if (value >= 0) {
    sendLightMessage(key, value, blink);
  } else if (force) {
    sendLightMessage(key, activeControllerTemplate.lights.empty, false);
  }
}

void Gridlark::sendSceneFeedback(Scene* scene) {
  if (!scene) return;
  const ControllerTemplate::Lights& lights = activeControllerTemplate.lights;
  sendLightMessage(scene->getMidiKey(), scene->isTriggered() ? lights.playing : lights.empty, false);
}

void Gridlark::sendCellLight(Cell* cell, int value, bool blink) {
  if (const MidiLearnable* learnable = asMidiLearnable(cell)) sendLightMessage(learnable->getMidiKey(), value, blink);
}

// The slots' states are written by the audio block under the lock; the main
// thread reads them under it too (the audio thread holds it already).
void Gridlark::refreshSlotLights(bool force) {
  PluginLockGuard guard(GetLock());
  if (!activeControllerTemplate.visualFeedbackIsEnabled) return;
  forEachSlot([this, force](Slot* slot) { sendSlotFeedback(slot, force); });
}

void Gridlark::refreshSceneLights() {
  PluginLockGuard guard(GetLock());
  forEachScene([this](Scene* scene) { sendSceneFeedback(scene); });
}

void Gridlark::refreshAllLights() {
  refreshSlotLights(true);
  refreshSceneLights();
}

}  // namespace gridlark
