// MIDI messages through the main plug-in's input dispatch to slot triggers,
// on a grid whose every slot has a key, with the transport playing. Each
// message reaches the plug-in as REAPER sends it, on the audio thread through
// the effect's event call (which takes the plug-in's lock) to ProcessMidiMsg.
// Presses and releases are timed apart: a press triggers its slot, a release
// (MIDI toggle mode off) does nothing to it. On 8 x 8 the keys of the last
// row's slots are pressed in turn, each in a column of its own; on 64 x 64
// each press lands in a column whose 63 other slots were just triggered, so
// that the exclusive column stops all of them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFigures.h"
#include "bench/BenchGrid.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Slot.h"
#include "midi/MidiKey.h"
#include "platform/vst/vst2.h"
#include "sim/host/AudioThread.h"
#include "sim/host/Host.h"
#include "sim/host/VstEventList.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/TransportModel.h"

namespace {

constexpr int kNoteOn = 0x90;
constexpr int kControlChange = 0xB0;
constexpr int kFrames = 64;

// Slot n's key: note-ons on the 16 channels first, then controllers.
gridlark::MidiKey keyOf(int n) {
  const int kind = n < 2048 ? kNoteOn : kControlChange;
  const int within = n % 2048;
  return gridlark::MidiKey(kind | (within / 128), within % 128);
}

// The key's message as REAPER hands it to the plug-in: a list of one event
// for the effect's event call, made before any timing starts.
std::unique_ptr<sim::VstEventList> eventOf(gridlark::MidiKey key, bool press) {
  const int status = (key.getKind() == gridlark::MidiKey::kNoteOn ? kNoteOn : kControlChange) | (key.getChannel() - 1);
  auto event = std::make_unique<sim::VstEventList>();
  event->addMidi(0, static_cast<uint8_t>(status), static_cast<uint8_t>(key.data & 0x7F), press ? 100 : 0);
  return event;
}

// The messages of some keys, pressed and released.
struct KeyEvents {
  explicit KeyEvents(const std::vector<gridlark::MidiKey>& keys) {
    for (gridlark::MidiKey key : keys) {
      presses.push_back(eventOf(key, true));
      releases.push_back(eventOf(key, false));
    }
  }
  std::vector<std::unique_ptr<sim::VstEventList>> presses;
  std::vector<std::unique_ptr<sim::VstEventList>> releases;
};

class KeyedGrid {
 public:
  KeyedGrid(int rows, int columns) {
    reaper.host().setBlockSize(kFrames);
    project = reaper.currentProject();
    plug = bench::newGridlarkWithGrid(reaper, rows, columns);
    for (int column = 0; column < columns; ++column) {
      MediaTrack* track = reaper.addTrack(project, "Column " + std::to_string(column + 1));
      plug->getGroup(column)->setTrack(track);
      plug->getGroup(column)->setExclusiveMode(gridlark::Group::kOn);
      for (int row = 0; row < rows; ++row) {
        gridlark::Slot* slot = plug->getSlot(row, column);
        slot->setItem(reaper.addItem(track, 0.0, 2.0, std::make_unique<sim::MediaSource>("WAVE", 2.0)));
        plug->setCellMidiKey(slot, keyOf(slot->getIndex()));
      }
    }
    reaper.runMainThread();
    reaper.transport().play(project);
    process();
    reaper.runMainThread();
  }

  void process() {
    std::vector<double> silence(kFrames);
    std::vector<double*> channels(8, silence.data());
    AEffect& effect = plug->GetAEffect();
    effect.processDoubleReplacing(&effect, channels.data(), channels.data(), kFrames);
  }

  // Every slot stopped at once, and what the stops left for the main thread done.
  void stopAll() {
    plug->forEachSlot([this](gridlark::Slot* slot) { plug->stopSlot(slot); });
    reaper.runMainThread();
    reaper.host().clearUnattributedLog();
  }

  sim::Reaper reaper;
  ReaProject* project = nullptr;
  std::unique_ptr<gridlark::Gridlark> plug;
};

struct Timing {
  double pressSeconds = 0.0;
  double releaseSeconds = 0.0;
  double presses = 0.0;
  double pressApiCalls = 0.0;
  double releaseApiCalls = 0.0;
};

// Hands each message to the plug-in through its event call, which holds the
// plug-in's lock around the dispatch as it does for REAPER.
void deliver(gridlark::Gridlark& plug, const std::vector<std::unique_ptr<sim::VstEventList>>& messages) {
  AEffect& effect = plug.GetAEffect();
  for (const auto& message : messages) effect.dispatcher(&effect, effProcessEvents, 0, 0, message->get(), 0.0f);
}

// Delivers the messages on the host's audio thread, where REAPER hands the
// plug-in its MIDI (on the main thread the plug-in would redraw at once
// instead of queueing the redraws); answers that thread's own time.
double deliverOnAudioThread(KeyedGrid& grid, const std::vector<std::unique_ptr<sim::VstEventList>>& messages) {
  double seconds = 0.0;
  grid.reaper.host().audioThread().run([&] {
    const double start = bench::threadSeconds();
    deliver(*grid.plug, messages);
    seconds = bench::threadSeconds() - start;
  });
  return seconds;
}

// Times the presses and then the releases of the keys, one run each, and
// gives the benchmark the time of the kind it reports.
void timeKeys(benchmark::State& state, KeyedGrid& grid, const KeyEvents& keys, Timing& timing) {
  const double callsAtStart = static_cast<double>(grid.reaper.api().callCount());
  const double pressed = deliverOnAudioThread(grid, keys.presses);
  const double callsAfterPresses = static_cast<double>(grid.reaper.api().callCount());
  const double released = deliverOnAudioThread(grid, keys.releases);
  timing.pressSeconds += pressed;
  timing.releaseSeconds += released;
  timing.presses += static_cast<double>(keys.presses.size());
  timing.pressApiCalls += callsAfterPresses - callsAtStart;
  timing.releaseApiCalls += static_cast<double>(grid.reaper.api().callCount()) - callsAfterPresses;
  state.SetIterationTime(state.range(0) ? pressed : released);
}

void report(benchmark::State& state, const Timing& timing, bool press, double goal, const std::string& grid) {
  const double seconds = press ? timing.pressSeconds : timing.releaseSeconds;
  bench::reportFigure(state, seconds / timing.presses / bench::kBlockSeconds, goal,
                      std::string("of a 64-frame block per ") + (press ? "press" : "release") + ", " + grid);
  state.counters["us_per_message"] = seconds / timing.presses * 1e6;
  state.counters["api_calls_per_message"] = (press ? timing.pressApiCalls : timing.releaseApiCalls) / timing.presses;
}

// Argument: 1 reports the presses, 0 the releases.
void BM_MidiKeyOnSmallGrid(benchmark::State& state) {
  KeyedGrid grid(8, 8);
  std::vector<gridlark::MidiKey> lastRow;
  for (int column = 0; column < 8; ++column) lastRow.push_back(keyOf(grid.plug->getSlot(7, column)->getIndex()));
  const KeyEvents keys(lastRow);
  Timing timing;
  for (auto _ : state) {
    timeKeys(state, grid, keys, timing);
    grid.stopAll();
  }
  report(state, timing, state.range(0) != 0, 0.0025, "8 x 8");
}
BENCHMARK(BM_MidiKeyOnSmallGrid)->UseManualTime()->ArgName("press")->Arg(1)->Arg(0);

void BM_MidiKeyOnFullGrid(benchmark::State& state) {
  constexpr int kSide = 64;
  constexpr int kColumnsPerRun = 4;
  KeyedGrid grid(kSide, kSide);
  gridlark::Gridlark& plug = *grid.plug;
  std::vector<gridlark::MidiKey> firstRow;
  for (int column = 0; column < kColumnsPerRun; ++column) firstRow.push_back(keyOf(plug.getSlot(0, column)->getIndex()));
  const KeyEvents keys(firstRow);
  Timing timing;
  double stillOn = 0.0;
  for (auto _ : state) {
    // The other 63 slots of each column play, triggered while their group
    // lets them play together.
    for (int column = 0; column < kColumnsPerRun; ++column) {
      plug.getGroup(column)->setExclusiveMode(gridlark::Group::kOff);
      for (int row = 1; row < kSide; ++row) plug.triggerSlot(plug.getSlot(row, column), false);
      plug.getGroup(column)->setExclusiveMode(gridlark::Group::kOn);
    }
    timeKeys(state, grid, keys, timing);
    for (int column = 0; column < kColumnsPerRun; ++column) {
      for (int row = 1; row < kSide; ++row) stillOn += plug.getSlot(row, column)->isOn() ? 1.0 : 0.0;
    }
    grid.stopAll();
  }
  if (stillOn > 0.0) state.SkipWithError("a press left other slots of its column playing");
  report(state, timing, state.range(0) != 0, 0.01, "64 x 64, each stopping 63 slots");
}
// Every run triggers 4 x 63 slots first, which takes far longer than what is
// timed: a fixed number of runs keeps the program short.
BENCHMARK(BM_MidiKeyOnFullGrid)->UseManualTime()->ArgName("press")->Arg(1)->Arg(0)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
