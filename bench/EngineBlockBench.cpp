// The main plug-in's audio block with 64 looping slots, hosted by the
// simulated REAPER in this process: a block whose beat step walks the slot
// lists and lengthens every looped item, and a block within a beat. Each
// reports its CPU time as a fraction of the real-time budget of a 64-frame
// block at 48 kHz (the simulated host's time info and API are part of the
// measured block), and the beat step the REAPER API calls it makes per slot,
// so that its cost can be judged on any host.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchFigures.h"
#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Slot.h"
#include "sim/reaper/Item.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/TransportModel.h"

namespace {

constexpr int kFrames = 64;
constexpr double kSampleRate = 48000.0;
constexpr double kBeat = 0.5;  // 120 bpm
constexpr double kMeasure = 2.0;
constexpr int kLoopingSlots = 64;

class EngineSession {
 public:
  EngineSession() {
    reaper.host().setSampleRate(kSampleRate);
    reaper.host().setBlockSize(kFrames);
    project = reaper.currentProject();
    MediaTrack* track = reaper.addTrack(project, "Clips");
    plug = std::make_unique<gridlark::Gridlark>(sim::Host::callback());
    reaper.runMainThread();
    // Scenes that do not stop each other, so that every row keeps playing.
    plug->GetParam(gridlark::GlobalParam::DefaultExclusiveMode)->Set(0.0);
    for (int column = 0; column < plug->getGroupCount(); ++column) {
      plug->getGroup(column)->setTrack(track);
      plug->getGroup(column)->setExclusiveMode(gridlark::Group::kOff);
    }
    for (int row = 0; row < plug->getSceneCount(); ++row) {
      for (int column = 0; column < plug->getGroupCount(); ++column) {
        MediaItem* item = reaper.addItem(track, 0.0, kMeasure, std::make_unique<sim::MediaSource>("WAVE", kMeasure));
        reaper.item(item)->info.set("B_LOOPSRC", 1.0);
        gridlark::Slot* slot = plug->getSlot(row, column);
        slot->setItem(item);
        plug->stopSlot(slot);
        items.push_back(reaper.item(item));
      }
    }
    reaper.transport().play(project);
    processAt(0.01);
    for (int row = 0; row < plug->getSceneCount(); ++row) plug->triggerScene(plug->getScene(row));
    processAt(kBeat + 0.01);
    reaper.runMainThread();
  }

  ~EngineSession() { plug.reset(); }

  // One block at the given play position, on this thread.
  void processAt(double position) {
    reaper.playback(project).playPosition = position;
    AEffect& effect = plug->GetAEffect();
    effect.processDoubleReplacing(&effect, inputs.data(), outputs.data(), kFrames);
  }

  // Every looped item ends in the current measure again, so that the next
  // beat step lengthens all of them.
  void shortenItems(double position) {
    for (sim::Item* item : items) item->info.set(sim::infoKey("D_LENGTH"), position + kBeat);
  }

  size_t loopingSlotCount() const { return plug->getLoopingSlots().size(); }
  std::uint64_t apiCalls() { return reaper.api().callCount(); }
  // The simulated host records every host call; REAPER keeps none.
  void clearHostLog() { reaper.host().clearUnattributedLog(); }

 private:
  sim::Reaper reaper;
  ReaProject* project = nullptr;
  std::unique_ptr<gridlark::Gridlark> plug;
  std::vector<sim::Item*> items;
  std::vector<double> silence = std::vector<double>(kFrames);
  std::vector<double*> inputs = std::vector<double*>(8, silence.data());
  std::vector<double> scratch = std::vector<double>(kFrames * 8);
  std::vector<double*> outputs = {scratch.data(),           scratch.data() + kFrames,     scratch.data() + 2 * kFrames,
                                  scratch.data() + 3 * kFrames, scratch.data() + 4 * kFrames, scratch.data() + 5 * kFrames,
                                  scratch.data() + 6 * kFrames, scratch.data() + 7 * kFrames};
};

void BM_BlockWithBeatStep(benchmark::State& state) {
  EngineSession session;
  if (session.loopingSlotCount() != kLoopingSlots) state.SkipWithError("the slots are not looping");
  double position = 2 * kBeat + 0.01;
  double measured = 0.0;
  std::uint64_t calls = 0;
  for (auto _ : state) {
    session.shortenItems(position);
    const std::uint64_t callsBefore = session.apiCalls();
    const double start = bench::threadSeconds();
    session.processAt(position);
    const double elapsed = bench::threadSeconds() - start;
    calls += session.apiCalls() - callsBefore;
    state.SetIterationTime(elapsed);
    measured += elapsed;
    position += kBeat;
    session.clearHostLog();
  }
  const double blocks = static_cast<double>(state.iterations());
  bench::reportFigure(state, measured / blocks / bench::kBlockSeconds, 0.05, "of a 64-frame block, 64 looping slots");
  state.counters["api_calls_per_slot_per_step"] = static_cast<double>(calls) / blocks / kLoopingSlots;
}
BENCHMARK(BM_BlockWithBeatStep)->UseManualTime();

// Blocks within a beat cost about a microsecond, so they are timed in runs
// of 64, where reading the thread's clock costs next to nothing.
void BM_BlockWithinABeat(benchmark::State& state) {
  constexpr int kRun = 64;
  EngineSession session;
  const double position = 2 * kBeat + 0.01;
  session.processAt(position);
  double measured = 0.0;
  for (auto _ : state) {
    const double start = bench::threadSeconds();
    for (int block = 0; block < kRun; ++block) session.processAt(position + 0.001);
    const double elapsed = bench::threadSeconds() - start;
    state.SetIterationTime(elapsed);  // a run of kRun
    measured += elapsed;
    session.clearHostLog();
  }
  const double blocks = static_cast<double>(state.iterations()) * kRun;
  bench::reportFigure(state, measured / blocks / bench::kBlockSeconds, 0.001, "of a 64-frame block");
}
BENCHMARK(BM_BlockWithinABeat)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
