// Saving and loading the main plug-in's state with a full grid (every slot
// holds an item) of 8 x 8 to 128 x 128 slots: the CPU time of a save as
// REAPER asks for it (the effect's chunk call), and of UnserializeState into
// a new instance. Goals: 5 ms to save and 10 ms to load 64 x 64, growing
// linearly with the cells (smaller grids are held to the 32 x 32 goal); the
// cost per byte saved and per cell loaded stays flat.
//
// Both are measured in this process, again and again, and once each in a
// fresh process (this program started again with --fresh), where the first
// large allocations of the state meet an allocator that has not seen them;
// the save also with a large mmap threshold, where growing a buffer copies it.
// There each page touched for the first time costs a page fault, whose price
// is the machine's (from about 2 to over 12 us a page on the machines seen so
// far). The pages are the state's, so those figures are judged whole; the
// pages touched, what the machine charged for each and the time less them are
// printed beside.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFigures.h"
#include "bench/BenchGrid.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Slot.h"
#include "kit/ByteChunk.h"
#include "platform/vst/vst2.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/Reaper.h"

extern char** environ;

namespace {

constexpr double kSaveGoalMs = 5.0;
constexpr double kLoadGoalMs = 10.0;
constexpr double kFlatGoal = 1.5;

// Pages this thread has touched for the first time so far: in a fresh
// process, what a save or load pays the system for its new memory.
long newPagesSoFar() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

class FullGrid {
 public:
  explicit FullGrid(int side) : side(side) {
    ReaProject* project = reaper.currentProject();
    source = bench::newGridlarkWithGrid(reaper, side, side);
    for (int column = 0; column < side; ++column) {
      MediaTrack* track = reaper.addTrack(project, "Column " + std::to_string(column + 1));
      source->getGroup(column)->setTrack(track);
      for (int row = 0; row < side; ++row) {
        source->getSlot(row, column)->setItem(
            reaper.addItem(track, 0.0, 2.0, std::make_unique<sim::MediaSource>("WAVE", 2.0)));
      }
    }
    reaper.runMainThread();
  }

  std::unique_ptr<gridlark::Gridlark> newInstance() {
    auto plug = std::make_unique<gridlark::Gridlark>(sim::Host::callback());
    reaper.runMainThread();
    return plug;
  }

  // The source's state, the source gone: reopening the project, every slot
  // takes its item back (none is duplicated) in a new instance.
  ByteChunk saveAndClose() {
    ByteChunk chunk;
    source->SerializeState(chunk);
    source.reset();
    return chunk;
  }

  // Seconds of one load into a new instance; negative when it failed.
  double timeLoad(const ByteChunk& chunk) {
    std::unique_ptr<gridlark::Gridlark> target = newInstance();
    // The simulated host logs every call of an instance it did not load;
    // REAPER keeps no such log, so it does not grow from load to load.
    reaper.host().clearUnattributedLog();
    const long pagesBefore = newPagesSoFar();
    const double start = bench::threadSeconds();
    const int read = target->UnserializeState(chunk, 0);
    const double elapsed = bench::threadSeconds() - start;
    newPagesInLastRun = newPagesSoFar() - pagesBefore;
    const bool filled = target->getSlot(side - 1, side - 1)->getItem() != nullptr;
    const bool loaded = read == chunk.Size() && target->getSceneCount() == side && filled;
    target.reset();
    return loaded ? elapsed : -1.0;
  }

  const int side;
  sim::Reaper reaper;
  std::unique_ptr<gridlark::Gridlark> source;
  long newPagesInLastRun = 0;
};

double goalFor(double goal64, int side) {
  const int cells = std::max(side, 32) * std::max(side, 32);
  return goal64 * cells / (64.0 * 64.0);
}

std::string gridText(int side) { return std::to_string(side) + " x " + std::to_string(side); }

// --- In this process.

// One save as REAPER asks for it: the effect's chunk call for the current
// program, which writes the state into the chunk the plug-in keeps for the
// host. A process's first save finds that chunk empty (the fresh-process
// benchmarks); later ones write over the last.
double timeSave(FullGrid& grid, int& bytes) {
  AEffect& effect = grid.source->GetAEffect();
  void* data = nullptr;
  const long pagesBefore = newPagesSoFar();
  const double start = bench::threadSeconds();
  const VstIntPtr size = effect.dispatcher(&effect, effGetChunk, 1, 0, &data, 0.0f);
  const double elapsed = bench::threadSeconds() - start;
  grid.newPagesInLastRun = newPagesSoFar() - pagesBefore;
  bytes = static_cast<int>(size);
  return size > 0 && data ? elapsed : -1.0;
}

void BM_SaveState(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  FullGrid grid(side);
  double measured = 0.0;
  int bytes = 0;
  for (auto _ : state) {
    const double elapsed = timeSave(grid, bytes);
    if (elapsed < 0.0) state.SkipWithError("the state was not saved");
    state.SetIterationTime(std::max(elapsed, 0.0));
    measured += elapsed;
  }
  const double ms = measured * 1000.0 / static_cast<double>(state.iterations());
  bench::reportFigure(state, ms, goalFor(kSaveGoalMs, side), "ms, " + gridText(side) + " slots filled");
  state.counters["state_bytes"] = bytes;
  state.counters["ns_per_byte"] = ms * 1e6 / bytes;
}
BENCHMARK(BM_SaveState)->UseManualTime()->Unit(benchmark::kMillisecond)->ArgName("side")
    ->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Arg(128);

void BM_LoadState(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  FullGrid grid(side);
  const ByteChunk chunk = grid.saveAndClose();
  double measured = 0.0;
  for (auto _ : state) {
    const double elapsed = grid.timeLoad(chunk);
    if (elapsed < 0.0) state.SkipWithError("the state was not loaded");
    state.SetIterationTime(std::max(elapsed, 0.0));
    measured += elapsed;
  }
  const double ms = measured * 1000.0 / static_cast<double>(state.iterations());
  bench::reportFigure(state, ms, goalFor(kLoadGoalMs, side), "ms, " + gridText(side) + " slots filled");
  state.counters["us_per_cell"] = ms * 1000.0 / (side * side);
}
BENCHMARK(BM_LoadState)->UseManualTime()->Unit(benchmark::kMillisecond)->ArgName("side")
    ->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Arg(128);

// The cost per byte saved and per cell loaded on the largest grid against a
// smaller one (the quietest of a few of each; one simulated REAPER runs at a
// time, so the grids take turns).
double quietest(int runs, const std::function<double()>& measure) {
  double best = std::numeric_limits<double>::max();
  for (int n = 0; n < runs; ++n) best = std::min(best, measure());
  return best;
}

// Seconds per byte of the quietest save.
double saveSecondsPerByte(int side, int runs) {
  FullGrid grid(side);
  int bytes = 0;
  const double seconds = quietest(runs, [&] { return timeSave(grid, bytes); });
  return seconds / bytes;
}

// Seconds per cell of the quietest load.
double loadSecondsPerCell(int side, int runs) {
  FullGrid grid(side);
  const ByteChunk chunk = grid.saveAndClose();
  return quietest(runs, [&] { return grid.timeLoad(chunk); }) / (side * side);
}

// A cost on the largest grid against the same cost on a smaller one, both
// listed beside the ratio in `unit`s (`scale` of them to a second).
struct Flatness {
  std::function<double(int side, int runs)> cost;
  int smallSide;
  int smallRuns;
  int largeRuns;
  const char* unit;
  double scale;
};

void measureFlatness(benchmark::State& state, const Flatness& flatness, const std::string& what) {
  double large = 0.0;
  double small = 0.0;
  for (auto _ : state) {
    large = flatness.cost(128, flatness.largeRuns);
    small = flatness.cost(flatness.smallSide, flatness.smallRuns);
  }
  bench::reportFigure(state, large / small, kFlatGoal,
                      "x the cost per " + what + ", 128 x 128 against " + gridText(flatness.smallSide));
  state.counters[std::string(flatness.unit) + "_128"] = large * flatness.scale;
  state.counters[std::string(flatness.unit) + "_" + std::to_string(flatness.smallSide)] = small * flatness.scale;
}

void BM_SaveCostPerByteFlat(benchmark::State& state) {
  measureFlatness(state, {saveSecondsPerByte, 16, 20, 5, "ns_per_byte", 1e9}, "byte saved");
}
BENCHMARK(BM_SaveCostPerByteFlat)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LoadCostPerCellFlat(benchmark::State& state) {
  measureFlatness(state, {loadSecondsPerCell, 32, 10, 3, "us_per_cell", 1e6}, "cell loaded");
}
BENCHMARK(BM_LoadCostPerCellFlat)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- In a fresh process.

// What this machine charges for a page a process touches for the first time,
// in microseconds: the quietest of a few runs over fresh pages, in the fresh
// process itself right after its save or load, which paid it for every new
// page. The quietest, so that no more than the machine's part is taken off.
double microsecondsPerNewPage() {
  constexpr std::size_t kPages = 1024;
  const std::size_t pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  double best = std::numeric_limits<double>::max();
  for (int run = 0; run < 5; ++run) {
    void* mapped = mmap(nullptr, kPages * pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return 0.0;
    volatile char* pages = static_cast<char*>(mapped);
    const double start = bench::threadSeconds();
    for (std::size_t page = 0; page < kPages; ++page) pages[page * pageSize] = 1;
    best = std::min(best, bench::threadSeconds() - start);
    munmap(mapped, kPages * pageSize);
  }
  return best * 1e6 / kPages;
}

// What one save or load in a fresh process cost: its seconds, the pages it
// touched for the first time, and what that process paid for a new page.
struct FreshRun {
  double seconds = -1.0;  // negative when it failed
  long newPages = 0;
  double microsecondsPerNewPage = 0.0;

  // The seconds less what the system took to give the run its new pages.
  double secondsWithoutPageFaults() const {
    return seconds - static_cast<double>(newPages) * microsecondsPerNewPage * 1e-6;
  }
};

// Runs this program again for one save or load and reads what it printed.
FreshRun runFresh(const char* what, int side, const char* tunables) {
  std::vector<std::string> args = {"/proc/self/exe", "--fresh", what, std::to_string(side)};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    if (std::strncmp(*entry, "GLIBC_TUNABLES=", 15) != 0) environment.emplace_back(*entry);
  }
  if (tunables) environment.push_back(std::string("GLIBC_TUNABLES=") + tunables);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  std::string output;
  char buffer[256];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  if (spawned != 0) return {};
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  // The seconds, pages and cost of a page are the last line; anything the
  // run printed comes before.
  while (!output.empty() && output.back() == '\n') output.pop_back();
  const char* last = output.c_str() + (output.rfind('\n') == std::string::npos ? 0 : output.rfind('\n') + 1);
  FreshRun run;
  char* next = nullptr;
  run.seconds = std::strtod(last, &next);
  run.newPages = std::strtol(next, &next, 10);
  run.microsecondsPerNewPage = std::strtod(next, nullptr);
  return run;
}

// Judged whole, page faults and all: the quietest of five runs. What the
// run would take without its page faults is printed beside it.
void measureFresh(benchmark::State& state, const char* what, double goal64, const char* tunables,
                  const std::string& unit) {
  const int side = static_cast<int>(state.range(0));
  FreshRun quietest;
  for (auto _ : state) {
    const FreshRun run = runFresh(what, side, tunables);
    if (run.seconds < 0.0) {
      state.SkipWithError("the fresh process failed");
      break;
    }
    state.SetIterationTime(run.seconds);
    if (quietest.seconds < 0.0 || run.seconds < quietest.seconds) quietest = run;
  }
  bench::reportFigure(state, quietest.seconds * 1000.0, goalFor(goal64, side), unit + ", quietest of 5");
  state.counters["without_page_faults_ms"] = quietest.secondsWithoutPageFaults() * 1000.0;
  state.counters["new_pages"] = static_cast<double>(quietest.newPages);
  state.counters["us_per_new_page"] = quietest.microsecondsPerNewPage;
}

void BM_SaveStateFreshProcess(benchmark::State& state) {
  measureFresh(state, "save", kSaveGoalMs, nullptr, "ms, 64 x 64, first save in a fresh process");
}
BENCHMARK(BM_SaveStateFreshProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Arg(64)->Iterations(5);

void BM_SaveStateFreshProcessLargeMmapThreshold(benchmark::State& state) {
  measureFresh(state, "save", kSaveGoalMs, "glibc.malloc.mmap_threshold=33554432",
               "ms, 64 x 64, first save in a fresh process, mmap threshold 32 MB");
}
BENCHMARK(BM_SaveStateFreshProcessLargeMmapThreshold)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Arg(64)->Iterations(5);

void BM_LoadStateFreshProcess(benchmark::State& state) {
  measureFresh(state, "load", kLoadGoalMs, nullptr, "ms, 64 x 64, first load in a fresh process");
}
BENCHMARK(BM_LoadStateFreshProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Arg(64)->Iterations(5);

// The child's side: one save or load, its seconds on standard output.
int runFreshChild(const std::string& what, int side) {
  FullGrid grid(side);
  double seconds = -1.0;
  if (what == "save") {
    int bytes = 0;
    seconds = timeSave(grid, bytes);
  } else if (what == "load") {
    const ByteChunk chunk = grid.saveAndClose();
    seconds = grid.timeLoad(chunk);
  }
  if (seconds < 0.0) return 1;
  std::printf("%.9f %ld %.4f\n", seconds, grid.newPagesInLastRun, microsecondsPerNewPage());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--fresh") == 0) return runFreshChild(argv[2], std::atoi(argv[3]));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
