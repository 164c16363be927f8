// MIDI messages through the main plug-in's input dispatch to slot triggers,
// on a grid whose every slot has a key, with the transport playing. Each
// message reaches the plug-in as REAPER sends it, on the audio thread through
// the effect's event call (which takes the plug-in's lock) to ProcessMidiMsg.
// Presses and releases are timed apart: a press triggers its slot, a release
// (MIDI toggle mode off) does nothing to it. On 8 x 8 the keys of the last
// row's slots are pressed in turn, each in a column of its own. On 64 x 64
// every column is exclusive, so a press untriggers the 63 other slots of its
// column. As in a live set, one of them plays: it was started by the press
// before, and an audio block and a run of the main thread have passed since.
// A column may also have all 63 other slots playing (exclusive mode switched
// on while they did; a scene started with the transport stopped, resumed
// slots and overlapping quantised stops leave several playing too), and a
// press there stops them all: that case is timed as well.
//
// Every figure is the plug-in's own share: REAPER's API takes up to half of
// a press here, and the simulated REAPER's cost is not ours to judge.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFigures.h"
#include "bench/BenchGrid.h"
#include "bench/HostTimeOn.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Slot.h"
#include "midi/MidiKey.h"
#include "platform/vst/vst2.h"
#include "sim/host/AudioThread.h"
#include "sim/host/HostTime.h"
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
  // From runs of their own with the host clocked.
  std::uint64_t hostTicks = 0;
  std::uint64_t totalTicks = 0;

  double hostShare() const {
    return totalTicks > 0 ? static_cast<double>(hostTicks) / static_cast<double>(totalTicks) : 0.0;
  }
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

// Delivers the messages on the audio thread with the time spent inside the
// host clocked, for the plug-in's own share.
void deliverClockingHost(KeyedGrid& grid, const std::vector<std::unique_ptr<sim::VstEventList>>& messages,
                         Timing& timing) {
  grid.reaper.host().audioThread().run([&] {
    const bench::HostTimeOn measured;
    const std::uint64_t hostBefore = sim::HostTime::threadTicks();
    const std::uint64_t ticksBefore = sim::HostTime::now();
    deliver(*grid.plug, messages);
    timing.totalTicks += sim::HostTime::now() - ticksBefore;
    timing.hostTicks += sim::HostTime::threadTicks() - hostBefore;
  });
}

// The presses and releases once more, untimed, with the host clocked for the
// kind reported.
void clockHostOnKeys(KeyedGrid& grid, const KeyEvents& keys, bool press, Timing& timing) {
  if (press) {
    deliverClockingHost(grid, keys.presses, timing);
    deliverOnAudioThread(grid, keys.releases);
  } else {
    deliverOnAudioThread(grid, keys.presses);
    deliverClockingHost(grid, keys.releases, timing);
  }
}

// Runs of each benchmark made with the host clocked.
constexpr int kShareRuns = 32;

// Reading the thread's clock is a system call: the two readings around a
// batch of a few messages cost about a microsecond, a fair part of a press.
// A batch of no messages, timed alike in the same run, tells what they
// cost, and is taken off each batch's time.
double clockReadingsSeconds(KeyedGrid& grid) {
  static const std::vector<std::unique_ptr<sim::VstEventList>> noMessages;
  return deliverOnAudioThread(grid, noMessages);
}

// Times the presses and then the releases of the keys, one run each, and
// gives the benchmark the time of the kind it reports.
void timeKeys(benchmark::State& state, KeyedGrid& grid, const KeyEvents& keys, Timing& timing) {
  const double callsAtStart = static_cast<double>(grid.reaper.api().callCount());
  const double pressed = deliverOnAudioThread(grid, keys.presses) - clockReadingsSeconds(grid);
  const double callsAfterPresses = static_cast<double>(grid.reaper.api().callCount());
  const double released = deliverOnAudioThread(grid, keys.releases) - clockReadingsSeconds(grid);
  timing.pressSeconds += pressed;
  timing.releaseSeconds += released;
  timing.presses += static_cast<double>(keys.presses.size());
  timing.pressApiCalls += callsAfterPresses - callsAtStart;
  timing.releaseApiCalls += static_cast<double>(grid.reaper.api().callCount()) - callsAfterPresses;
  // A clock reading slower than usual may leave a batch of releases below nothing.
  state.SetIterationTime(std::max(state.range(0) ? pressed : released, 1e-9));
}

// The figure judged is the plug-in's own share of the time: what the
// simulated REAPER's API and host callback cost is taken off, as a real
// REAPER costs what it costs. The whole time is printed beside it.
void report(benchmark::State& state, const Timing& timing, bool press, double goal, const std::string& grid) {
  const double seconds = press ? timing.pressSeconds : timing.releaseSeconds;
  const double withHost = seconds / timing.presses / bench::kBlockSeconds;
  const std::string unit = std::string("of a 64-frame block per ") + (press ? "press" : "release") + ", " + grid +
                           ", the plug-in's own share";
  bench::reportFigure(state, withHost * (1.0 - timing.hostShare()), goal, unit);
  state.counters["with_simulated_host"] = withHost;
  state.counters["host_share"] = timing.hostShare();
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
  for (int run = 0; run < kShareRuns; ++run) {
    clockHostOnKeys(grid, keys, state.range(0) != 0, timing);
    grid.stopAll();
  }
  report(state, timing, state.range(0) != 0, 0.0025, "8 x 8");
}
BENCHMARK(BM_MidiKeyOnSmallGrid)->UseManualTime()->ArgName("press")->Arg(1)->Arg(0);

constexpr int kSide = 64;
constexpr int kColumnsPerRun = 4;

// The keys of one row's slots in the first columns.
KeyEvents rowKeys(gridlark::Gridlark& plug, int row) {
  std::vector<gridlark::MidiKey> keys;
  for (int column = 0; column < kColumnsPerRun; ++column) keys.push_back(keyOf(plug.getSlot(row, column)->getIndex()));
  return KeyEvents(keys);
}

// Slots of the row that play on: on, with no stop to come.
double slotsPlayingOn(gridlark::Gridlark& plug, int row) {
  double playing = 0.0;
  for (int column = 0; column < kColumnsPerRun; ++column) {
    const gridlark::Slot* slot = plug.getSlot(row, column);
    playing += slot->isOn() && !slot->isStopPending() ? 1.0 : 0.0;
  }
  return playing;
}

// Argument: 1 reports the presses, 0 the releases.
void BM_MidiKeyOnFullGrid(benchmark::State& state) {
  KeyedGrid grid(kSide, kSide);
  gridlark::Gridlark& plug = *grid.plug;
  const KeyEvents earlier = rowKeys(plug, 1);
  const KeyEvents timed = rowKeys(plug, 0);
  Timing timing;
  double notPlaying = 0.0;
  double stillOn = 0.0;
  // The slot of row 1 plays in each column, started by a press of its own.
  const auto startRowOne = [&] {
    deliverOnAudioThread(grid, earlier.presses);
    deliverOnAudioThread(grid, earlier.releases);
    grid.process();
    grid.reaper.runMainThread();
    notPlaying += kColumnsPerRun - slotsPlayingOn(plug, 1);
  };
  for (auto _ : state) {
    startRowOne();
    timeKeys(state, grid, timed, timing);
    stillOn += slotsPlayingOn(plug, 1);
    grid.stopAll();
  }
  for (int run = 0; run < kShareRuns; ++run) {
    startRowOne();
    clockHostOnKeys(grid, timed, state.range(0) != 0, timing);
    grid.stopAll();
  }
  if (notPlaying > 0.0) state.SkipWithError("a press before the timed one left its slot stopped");
  if (stillOn > 0.0) state.SkipWithError("a press left the playing slot of its column playing on");
  report(state, timing, state.range(0) != 0, 0.01, "64 x 64, one of the 63 others playing");
}
// Every run stops the whole grid, which takes far longer than what is timed:
// a fixed number of runs keeps the program short.
BENCHMARK(BM_MidiKeyOnFullGrid)->UseManualTime()->ArgName("press")->Arg(1)->Arg(0)->Iterations(200);

void BM_MidiKeyOnFullGridAllPlaying(benchmark::State& state) {
  KeyedGrid grid(kSide, kSide);
  gridlark::Gridlark& plug = *grid.plug;
  const KeyEvents keys = rowKeys(plug, 0);
  Timing timing;
  double stillOn = 0.0;
  // The other 63 slots of each column play, triggered while their group
  // lets them play together.
  const auto startAllOthers = [&] {
    for (int column = 0; column < kColumnsPerRun; ++column) {
      plug.getGroup(column)->setExclusiveMode(gridlark::Group::kOff);
      for (int row = 1; row < kSide; ++row) plug.triggerSlot(plug.getSlot(row, column), false);
      plug.getGroup(column)->setExclusiveMode(gridlark::Group::kOn);
    }
  };
  for (auto _ : state) {
    startAllOthers();
    timeKeys(state, grid, keys, timing);
    for (int row = 1; row < kSide; ++row) stillOn += slotsPlayingOn(plug, row);
    grid.stopAll();
  }
  for (int run = 0; run < kShareRuns / 4; ++run) {
    startAllOthers();
    clockHostOnKeys(grid, keys, true, timing);
    grid.stopAll();
  }
  if (stillOn > 0.0) state.SkipWithError("a press left other slots of its column playing");
  report(state, timing, true, 0.01, "64 x 64, all 63 others playing");
}
BENCHMARK(BM_MidiKeyOnFullGridAllPlaying)->UseManualTime()->ArgName("press")->Arg(1)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
