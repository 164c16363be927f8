// The worker plug-in's audio path for one 64-frame block, through its effect
// record as REAPER calls it, against copying the same block; the figure is
// its CPU time as a fraction of the block's real-time budget. It is measured
// idle and while it records: with a callback installed that does what the
// main plug-in's recording does with every block (it asks the host for the
// play position and appends the input channels to memory set aside for the
// take).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/BenchFigures.h"
#include "platform/reaper/ReaperApi.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/TransportModel.h"
#include "worker/GridlarkWorker.h"

namespace {

constexpr int kFrames = 64;
constexpr int kRun = 64;
constexpr int kRecordedChannels = 2;

// Room for the recording of one run of blocks; it starts again at each run.
class RecordingMemory {
 public:
  RecordingMemory() : samples(kRecordedChannels, std::vector<double>(static_cast<size_t>(kFrames) * kRun)) {}

  void append(double** inputs, int frames) {
    if (!inputs || written + frames > kFrames * kRun) written = 0;
    if (!inputs) return;
    for (int c = 0; c < kRecordedChannels; ++c) std::copy_n(inputs[c], frames, samples[c].data() + written);
    written += frames;
  }

 private:
  std::vector<std::vector<double>> samples;
  int written = 0;
};

void measureWorker(benchmark::State& state, bool recording) {
  sim::Reaper reaper;
  reaper.host().setBlockSize(kFrames);
  auto worker = std::make_unique<gridlark::GridlarkWorker>(sim::Host::callback());
  reaper.runMainThread();
  ReaProject* project = reaper.currentProject();
  RecordingMemory memory;
  double playPosition = 0.0;
  if (recording) {
    worker->setAudioCallbacks(
        [&](double** inputs, double**, int frames) {
          playPosition = GetPlayPosition2Ex(project);
          memory.append(inputs, frames);
        },
        [] {});
    reaper.transport().play(project);
  }
  AEffect& effect = worker->GetAEffect();
  const int channels = std::max(effect.numInputs, effect.numOutputs);
  std::vector<std::vector<double>> in(channels, std::vector<double>(kFrames, 0.25));
  std::vector<std::vector<double>> out(channels, std::vector<double>(kFrames));
  std::vector<double*> inputs, outputs;
  for (int c = 0; c < channels; ++c) {
    inputs.push_back(in[c].data());
    outputs.push_back(out[c].data());
  }
  double workerSeconds = 0.0, copySeconds = 0.0;
  for (auto _ : state) {
    double start = bench::threadSeconds();
    for (int block = 0; block < kRun; ++block) {
      for (int c = 0; c < channels; ++c) std::memcpy(outputs[c], inputs[c], kFrames * sizeof(double));
      benchmark::ClobberMemory();
    }
    copySeconds += bench::threadSeconds() - start;

    start = bench::threadSeconds();
    for (int block = 0; block < kRun; ++block) {
      effect.processDoubleReplacing(&effect, inputs.data(), outputs.data(), kFrames);
      benchmark::ClobberMemory();
    }
    const double elapsed = bench::threadSeconds() - start;
    state.SetIterationTime(elapsed);  // a run of kRun
    workerSeconds += elapsed;
    reaper.host().clearUnattributedLog();
  }
  benchmark::DoNotOptimize(playPosition);
  worker->clearCallbacks();
  const double blocks = static_cast<double>(state.iterations()) * kRun;
  bench::reportFigure(state, workerSeconds / blocks / bench::kBlockSeconds, 0.001,
                      recording ? "of a 64-frame block, recording" : "of a 64-frame block, idle");
  state.counters["ratio_to_copy"] = copySeconds > 0.0 ? workerSeconds / copySeconds : 0.0;
  state.counters["channels"] = channels;
}

void BM_WorkerBlock(benchmark::State& state) { measureWorker(state, false); }
BENCHMARK(BM_WorkerBlock)->UseManualTime();

void BM_WorkerBlockRecording(benchmark::State& state) { measureWorker(state, true); }
BENCHMARK(BM_WorkerBlockRecording)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
