// One MIDI message through the main plug-in's input dispatch to a slot
// trigger: a note on a slot's key, pressed and released in turn, on a grid
// whose every slot has a key. Goal: 0.4 % of a 64-frame block (about 5 us).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchFigures.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Slot.h"
#include "kit/IMidiMsg.h"
#include "midi/MidiKey.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/Reaper.h"

namespace {

constexpr int kNoteOn = 0x90;

void BM_MidiMessageToSlotTrigger(benchmark::State& state) {
  constexpr int kRun = 64;
  sim::Reaper reaper;
  MediaTrack* track = reaper.addTrack(reaper.currentProject(), "Clips");
  auto plug = std::make_unique<gridlark::Gridlark>(sim::Host::callback());
  reaper.runMainThread();
  int note = 0;
  for (int row = 0; row < plug->getSceneCount(); ++row) {
    for (int column = 0; column < plug->getGroupCount(); ++column, ++note) {
      plug->getGroup(column)->setTrack(track);
      gridlark::Slot* slot = plug->getSlot(row, column);
      slot->setItem(reaper.addItem(track, 0.0, 2.0, std::make_unique<sim::MediaSource>("WAVE", 2.0)));
      plug->setCellMidiKey(slot, gridlark::MidiKey(kNoteOn | (note / 128), note % 128));
    }
  }
  reaper.runMainThread();
  // The last slot's key: the dispatch looks through every cell before it.
  const IMidiMsg press(0, static_cast<uint8_t>(kNoteOn | ((note - 1) / 128)), static_cast<uint8_t>((note - 1) % 128), 100);
  const IMidiMsg release(0, press.status, press.data1, 0);
  double measured = 0.0;
  for (auto _ : state) {
    const double start = bench::threadSeconds();
    for (int message = 0; message < kRun; message += 2) {
      plug->ProcessMidiMsg(press);
      plug->ProcessMidiMsg(release);
    }
    const double elapsed = bench::threadSeconds() - start;
    state.SetIterationTime(elapsed);  // a run of kRun
    measured += elapsed;
    reaper.runMainThread();
    reaper.host().clearUnattributedLog();
  }
  const double messages = static_cast<double>(state.iterations()) * kRun;
  bench::reportFigure(state, measured / messages / bench::kBlockSeconds, 0.004, "of a 64-frame block per message");
  state.counters["us_per_message"] = measured / messages * 1e6;
}
BENCHMARK(BM_MidiMessageToSlotTrigger)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
