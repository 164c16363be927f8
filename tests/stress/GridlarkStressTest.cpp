// The main plug-in under real concurrency: the simulated REAPER's audio
// thread runs freely, as REAPER's does, and plays MIDI into the plug-in while
// the main thread launches, stops and records slots, edits the grid, saves
// and loads the state and runs timers, with the plug-in's window open and
// drawing: its timer ticks, the mouse hovers, pages switch and the grid
// scrolls. Built with ThreadSanitizer (scripts/test --tsan)
// it reports every unsynchronised access between the two; in the ordinary
// build it shows that nothing crashes or stalls.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/EmbeddedImages.h"
#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "kit/IGraphicsWin.h"
#include "midi/ControllerTemplateReader.h"
#include "platform/win32/Win32Simulation.h"
#include "sim/host/VstEventList.h"
#include "sim/reaper/Item.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/TransportModel.h"
#include "tests/engine/EngineFixture.h"

namespace gridlark::test {
namespace {

constexpr int kNoteOn = 0x90;
constexpr int kNoteOff = 0x80;
constexpr int kControlChange = 0xB0;
constexpr int kFirstNote = 36;
constexpr int kKeyedSlots = 4;  // the first two rows of the first two columns
constexpr int kSceneNote = 48;
// Buttons that move the controlled area (and with it the window) a row
// further down the grid and back up.
constexpr int kRowDownController = 20;
constexpr int kRowUpController = 21;
// The record start and stop times' "next beat".
constexpr int kNextBeat = 2;

// A controller whose two buttons scroll by rows, as the global triggers of
// parameter 18 do.
constexpr const char* kScrollingController = R"({"name": "Stress", "midiTriggers": {"global": [
    {"midiKey": 45076, "mode": "relative-up", "param": "upmostControlledRow"},
    {"midiKey": 45077, "mode": "relative-down", "param": "upmostControlledRow"}]}})";

// Long enough for thousands of blocks against hundreds of main-thread steps;
// GRIDLARK_STRESS_SECONDS lengthens a run by hand.
std::chrono::duration<double> stressTime() {
  const char* seconds = std::getenv("GRIDLARK_STRESS_SECONDS");
  return std::chrono::duration<double>(seconds ? std::atof(seconds) : 2.0);
}

// REAPER's audio device: blocks of the plug-in with the MIDI of a controller
// whose pads are pressed and released in turn.
class AudioDevice {
 public:
  AudioDevice(AEffect& effect, int frames) : effect_(effect), frames_(frames) {
    for (auto* buffers : {&in_, &out_}) {
      buffers->assign(static_cast<size_t>(std::max({effect.numInputs, effect.numOutputs, 1})),
                      std::vector<double>(static_cast<size_t>(frames)));
    }
    for (auto& channel : in_) inputs_.push_back(channel.data());
    for (auto& channel : out_) outputs_.push_back(channel.data());
  }

  // The pads in turn; now and then the scene's key or a scroll button instead.
  void block() {
    const uint64_t press = blocks_ / 16;
    const int pad = static_cast<int>(press % kKeyedSlots);
    const bool scroll = press % 5 == 4;
    const int status = scroll ? kControlChange : kNoteOn;
    const int key = scroll ? (press / 5 % 2 ? kRowUpController : kRowDownController)
                           : (press % 7 == 6 ? kSceneNote : kFirstNote + pad);
    if (blocks_ % 16 == 0) playMidi(status, key, 100);
    if (blocks_ % 16 == 8) playMidi(status == kNoteOn ? kNoteOff : status, key, 0);
    effect_.processDoubleReplacing(&effect_, inputs_.data(), outputs_.data(), frames_);
    ++blocks_;
  }

 private:
  void playMidi(int status, int note, int velocity) {
    events_.clear();
    events_.addMidi(0, static_cast<uint8_t>(status), static_cast<uint8_t>(note), static_cast<uint8_t>(velocity));
    effect_.dispatcher(&effect_, effProcessEvents, 0, 0, events_.get(), 0.0f);
  }

  AEffect& effect_;
  const int frames_;
  std::vector<std::vector<double>> in_, out_;
  std::vector<double*> inputs_, outputs_;
  sim::VstEventList events_;
  uint64_t blocks_ = 0;
};

class GridlarkStress : public EngineTest {
 protected:
  GridlarkStress() {
    Win32ClearRecords();
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) fill(row, column, addAudioItem(2.0));
    }
    ControllerTemplate controller;
    readControllerTemplateText(controller, kScrollingController, "stress");
    plug->activateControllerTemplate(controller, false);
    for (int pad = 0; pad < kKeyedSlots; ++pad)
      plug->setCellMidiKeyToNote(plug->getSlot(pad / 2, pad % 2), kFirstNote + pad);
    plug->setCellMidiKeyToNote(plug->getScene(0), kSceneNote);
    plug->setDisplayedCounts(2, 4);  // fewer rows than scenes: the window can scroll
    // Recordings start and end on the audio thread, at the next beat.
    plug->GetParam(GlobalParam::RecordStartTime)->Set(kNextBeat);
    plug->GetParam(GlobalParam::RecordStopTime)->Set(kNextBeat);
    openWindow();
    reaper.transport().play(project);
  }

  ~GridlarkStress() override {
    if (IGraphics* graphics = plug->GetGUI()) graphics->CloseWindow();
    if (host_) DestroyWindow(host_);
  }

  AEffect& effect() { return plug->GetAEffect(); }

  // The window as REAPER's floating FX window holds it, with the
  // deliverable's images, on a clock that runs only when a step says so.
  void openWindow() {
    auto* graphics = static_cast<IGraphicsWin*>(plug->GetGUI());
    graphics->SetHInstance(Win32ModuleOfAddress(reinterpret_cast<const void*>(&registerGridlarkImages)));
    registerGridlarkImages(graphics->GetHInstance());
    Win32UseManualClock(GetTickCount());
    WNDCLASSA hostClass{};
    hostClass.lpfnWndProc = DefWindowProcA;
    hostClass.lpszClassName = "StressHost";
    RegisterClassA(&hostClass);
    host_ = CreateWindowExA(0, "StressHost", "Host", WS_POPUP | WS_VISIBLE, 0, 0, plug->getGuiWidth(),
                            plug->getGuiHeight(), nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(graphics->OpenWindow(host_), nullptr);
  }

  // What the user does in the window, and its redraw timer.
  void windowStep(int step) {
    switch (step % 6) {
      case 0:  // the mouse rests on a slot, a scene, the toolbar
      case 1: {
        static constexpr POINT kPlaces[] = {{54, 94}, {160, 120}, {270, 94}, {920, 94}, {340, 20}, {500, 400}};
        const POINT at = kPlaces[step / 6 % std::size(kPlaces)];
        Win32SendMouse(WM_MOUSEMOVE, at.x, at.y, 0);
        break;
      }
      case 2: {  // another page of the detail panel
        Cell* pages[] = {plug->getSlot(step / 6 % 3, 1), plug->getScene(0), plug->getGroup(2),
                         plug->getLocalSettingsCell(), plug->getPreferencesCell(), plug->getSceneGroup()};
        plug->setSelectedCell(pages[step / 6 % std::size(pages)]);
        break;
      }
      case 3:  // the mouse wheel scrolls the grid
        plug->scrollVertically(step / 6 % 2 ? -1 : 1);
        break;
      default:  // the redraw timer
        Win32AdvanceClock(20);
        Win32FireTimers();
        Win32PumpMessages();
        break;
    }
  }

  // A take recorded into an empty slot: the main thread asks, the audio
  // thread starts and ends it at the beats. Asked and ended between two
  // reloads of the state, which would drop it; `recordings` counts the
  // requests that were taken.
  void recordingStep(int round, bool start) {
    Slot* slot = plug->getSlot(round % 2, 3);
    if (!slot) return;
    if (start) {
      plug->recordSlot(slot, nullptr);
      if (plug->readCellState([slot] { return slot->isRecording(); })) ++recordings;
    } else {
      plug->untriggerSlot(slot);
    }
  }

  int recordings = 0;

  // One thing a user or REAPER does on the main thread.
  void mainThreadStep(int step) {
    if (step % 2) return windowStep(step / 2);
    step /= 2;
    switch (step % 8) {
      case 0:  // the host automates a slot's trigger
      case 1: {
        const int slot = plug->getSlotParamBaseAt(step / 8 % 3, step / 24 % 3);
        effect().setParameter(&effect(), slot, step % 8 == 0 ? 1.0f : 0.0f);
        break;
      }
      case 2:
        if (Slot* slot = plug->getSlot(step / 8 % 3, 2)) plug->triggerSlot(slot, false);
        break;
      case 3:
        if (Slot* slot = plug->getSlot(step / 8 % 3, 2)) plug->untriggerSlot(slot);
        break;
      case 4:  // the grid grows and shrinks at its end
        if (step / 8 % 2 == 0)
          plug->insertScene(plug->getSceneCount());
        else if (plug->getSceneCount() > 3)
          plug->deleteScene(plug->getSceneCount() - 1);
        break;
      case 5: {  // REAPER saves the project, and now and then reloads it
        void* data = nullptr;
        const VstIntPtr size = effect().dispatcher(&effect(), effGetChunk, 1, 0, &data, 0.0f);
        if (step / 8 % 4 == 0 && size > 0) {
          std::vector<uint8_t> state(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
          effect().dispatcher(&effect(), effSetChunk, 1, size, state.data(), 0.0f);
        }
        break;
      }
      case 6:
        if (step / 8 % 8 == 1 || step / 8 % 8 == 2) {
          recordingStep(step / 64, step / 8 % 8 == 1);
        } else if (step / 8 % 8 == 3) {
          // The next key pressed on the controller is learned by the last slot of row 2.
          plug->startMidiLearn(plug->getSlot(2, 2));
        } else {
          plug->renameScene(plug->getScene(0), "Verse " + std::to_string(step));
        }
        break;
      default:  // time passes: the play position moves, timers and the control surface run
        reaper.transport().advance(blockSeconds());
        break;
    }
  }

  HWND host_ = nullptr;
};

TEST_F(GridlarkStress, MainThreadWithTheWindowOpenAndAFreeRunningAudioThreadShareThePlugIn) {
  AudioDevice device(effect(), reaper.host().blockSize());
  sim::AudioThread& audio = reaper.host().audioThread();
  audio.runFreely([&device] { device.block(); });

  int steps = 0;
  const auto end = std::chrono::steady_clock::now() + stressTime();
  while (std::chrono::steady_clock::now() < end) mainThreadStep(steps++);
  const uint64_t blocks = audio.stopRunningFreely();

  EXPECT_GT(blocks, 0u);
  EXPECT_GT(steps, 0);
  EXPECT_GT(recordings, 0);
  EXPECT_EQ(reaper.checks().failures(), std::vector<std::string>{});
}

}  // namespace
}  // namespace gridlark::test
