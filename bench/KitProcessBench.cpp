// The single-precision process path of a 16-in, 16-out pass-through plug-in
// against a plain copy of the same buffers, measured side by side in one run.
#include "kit/IPlugVST.h"

#include "bench/BenchFigures.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kChannels = 16;
constexpr int kFrames = 512;

VstIntPtr VSTCALLBACK SilentHost(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float) { return 0; }

// The kit's default processing copies every input to its output.
class PassThroughPlug : public IPlugVST {
 public:
  PassThroughPlug()
      : IPlugVST(SilentHost, 0, "16-16", 0, "Bench", "", "", 0x10000, 1, 1, 0, false, false, false) {
    SetBlockSize(kFrames);
  }
};

struct Buffers {
  Buffers() : in(kChannels, std::vector<float>(kFrames)), out(kChannels, std::vector<float>(kFrames)) {
    for (int c = 0; c < kChannels; ++c) {
      for (int f = 0; f < kFrames; ++f) in[c][f] = static_cast<float>(c * kFrames + f) * 1e-4f;
      inPtrs.push_back(in[c].data());
      outPtrs.push_back(out[c].data());
    }
  }
  std::vector<std::vector<float>> in, out;
  std::vector<float*> inPtrs, outPtrs;
};

void CopyBlock(Buffers& b) {
  for (int c = 0; c < kChannels; ++c) std::memcpy(b.outPtrs[c], b.inPtrs[c], kFrames * sizeof(float));
}

void BM_PlainCopy(benchmark::State& state) {
  Buffers buffers;
  for (auto _ : state) {
    CopyBlock(buffers);
    benchmark::ClobberMemory();
  }
}

// Times the plug-in path and the copy baseline in alternating runs of a few
// blocks, so both see the same machine state; the reported time is the
// plug-in's, the figure its ratio to the copy.
void BM_ProcessReplacing(benchmark::State& state) {
  constexpr int kRun = 16;
  PassThroughPlug plug;
  AEffect& effect = plug.GetAEffect();
  Buffers buffers;
  double plugSeconds = 0.0, copySeconds = 0.0;
  for (auto _ : state) {
    double start = bench::threadSeconds();
    for (int block = 0; block < kRun; ++block) {
      CopyBlock(buffers);
      benchmark::ClobberMemory();
    }
    copySeconds += bench::threadSeconds() - start;

    start = bench::threadSeconds();
    for (int block = 0; block < kRun; ++block) {
      effect.processReplacing(&effect, buffers.inPtrs.data(), buffers.outPtrs.data(), kFrames);
      benchmark::ClobberMemory();
    }
    const double seconds = bench::threadSeconds() - start;
    plugSeconds += seconds;
    state.SetIterationTime(seconds);  // a run of kRun
  }
  const double blocks = static_cast<double>(state.iterations()) * kRun;
  state.counters["copy_ns"] = copySeconds * 1e9 / blocks;
  bench::reportFigure(state, copySeconds > 0.0 ? plugSeconds / copySeconds : 0.0, 3.0,
                      "x a plain copy, 16 x 512 floats");
  state.SetItemsProcessed(state.iterations() * kRun * kChannels * kFrames);
}

}  // namespace

BENCHMARK(BM_PlainCopy);
BENCHMARK(BM_ProcessReplacing)->UseManualTime();

BENCHMARK_MAIN();
