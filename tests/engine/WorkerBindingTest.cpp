// The main plug-in finds or inserts the worker plug-in on a track and binds
// to its interface, through the simulated REAPER and the real worker
// deliverable.
#include <filesystem>
#include <string>
#include <vector>

#include "framework/Chunk.h"
#include "kit/IPlugVST.h"
#include "sim/host/Plugin.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/Track.h"
#include "tests/engine/ContentFixture.h"
#include "worker/Worker.h"

namespace gridlark::test {
namespace {

constexpr const char* kOtherPlugin = "SimFixturePlug";

class WorkerBindingTest : public ContentTest {
 protected:
  sim::FxChain& chain(bool input) { return reaper.track(track)->chain(input); }
  std::vector<std::string> chainFiles(bool input) {
    std::vector<std::string> files;
    // The stem drops folder and file extension, so the lists compare by bare plug-in name.
    for (auto& fx : chain(input)) files.push_back(std::filesystem::path(fx->info().fileName).stem().string());
    return files;
  }
  int addFx(const char* name, bool input) { return reaper.addFx(track, name, input); }
  void removeAllFx() {
    for (bool input : {false, true}) {
      while (!chain(input).empty()) {
        // Taking the last FX each time keeps the index simple; input FX are addressed by their
        // position plus sim::kInputFxFlag.
        reaper.removeFx(track, static_cast<int>(chain(input).size()) - 1 + (input ? sim::kInputFxFlag : 0));
      }
    }
  }
  // The plug-in object of the chain's FX at a position, and of a worker.
  void* effectAt(bool input, size_t position) { return chain(input).at(position)->plugin().effect()->object; }
  // The cast to IPlugVST* has to come before the type is lost: a base part of an object may have
  // an address of its own, and void pointers are compared without any adjustment.
  static void* effectOf(Worker* worker) { return static_cast<IPlugVST*>(worker->getPlugin()); }
  // What REAPER answers for the worker's API right now.
  Worker* publishedWorker() {
    // A missing API entry and an entry that returns null both count as nothing published.
    auto function = reinterpret_cast<Worker* (*)()>(plugin_getapi("gridlarkworker"));
    return function ? function() : nullptr;
  }
};

class WorkerChainTest : public WorkerBindingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WorkerChainTest, aTrackWithoutWorkerGetsOneAppendedLastAndBoundOnce) {
  const bool input = GetParam();
  // Another plug-in comes first, so that index 1 shows the worker was appended and not put in
  // front.
  addFx(kOtherPlugin, input);

  Worker* worker = plug->getOrAddWorker(track, input, true);
  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(chainFiles(input), (std::vector<std::string>{kOtherPlugin, "GridlarkWorker"}));
  EXPECT_TRUE(chain(!input).empty());
  EXPECT_EQ(effectOf(worker), effectAt(input, 1));
  EXPECT_EQ(publishedWorker(), nullptr) << "the interface is unpublished at once";

  // The second call must find the worker in the chain and give the same interface, although the
  // published one is gone.
  EXPECT_EQ(plug->getOrAddWorker(track, input, true), worker);
  EXPECT_EQ(chain(input).size(), 2u);
  EXPECT_TRUE(messageBoxCaptions().empty());
}

INSTANTIATE_TEST_SUITE_P(BothChains, WorkerChainTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "inputFx" : "trackFx"; });

TEST_F(WorkerBindingTest, aWorkerThatIsNotLastIsReplacedByANewInstanceAtTheEnd) {
  struct Case {
    std::vector<const char*> chain;
  };
  // In the first chain the worker stands before another FX; in the second a worker is last already
  // as well. Both have to end as the other plug-in followed by one worker.
  for (const Case& c : {Case{{"GridlarkWorker", kOtherPlugin}}, Case{{"GridlarkWorker", kOtherPlugin, "GridlarkWorker"}}}) {
    removeAllFx();
    for (const char* name : c.chain) addFx(name, true);
    // Kept as addresses for comparison only, since the old worker is gone from the chain after the
    // call.
    const void* oldWorker = effectAt(true, 0);
    const void* other = effectAt(true, 1);

    Worker* worker = plug->getOrAddWorker(track, true, true);
    ASSERT_NE(worker, nullptr) << c.chain.size();
    EXPECT_EQ(chainFiles(true), (std::vector<std::string>{kOtherPlugin, "GridlarkWorker"})) << c.chain.size();
    EXPECT_EQ(effectAt(true, 0), other) << "the other plug-in keeps its instance";
    EXPECT_EQ(effectOf(worker), effectAt(true, 1));
    EXPECT_NE(effectOf(worker), oldWorker);
  }
}

TEST_F(WorkerBindingTest, aBypassedWorkerIsEnabledAndBound) {
  const int fx = addFx("GridlarkWorker", false);
  TrackFX_SetEnabled(track, fx, false);
  Worker* worker = plug->getOrAddWorker(track, false, true);
  ASSERT_NE(worker, nullptr);
  EXPECT_TRUE(TrackFX_GetEnabled(track, fx));
  EXPECT_EQ(effectOf(worker), effectAt(false, 0));
}

TEST_F(WorkerBindingTest, theRecordSourceChoosesTheChain) {
  struct Case {
    int recordSource;
    bool input;
  };
  // Record sources 0 and 1 take the input chain and 2 the track's own. The chains are emptied
  // between cases, or a worker left from the case before would be counted again.
  for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
    removeAllFx();
    ASSERT_NE(plug->workerForRecordSource(track, c.recordSource), nullptr);
    EXPECT_EQ(chain(c.input).size(), 1u) << c.recordSource;
    EXPECT_TRUE(chain(!c.input).empty()) << c.recordSource;
  }
}

TEST_F(WorkerBindingTest, withoutTheWorkerInstalledTheUserIsToldAndNothingIsBound) {
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "gridlark-no-plugins";
  std::filesystem::create_directories(empty);
  // Pointing the catalog at an empty folder makes the worker impossible to insert; the failure
  // must show one message box and leave the chain empty.
  reaper.catalog().setFolder(empty.string());
  EXPECT_EQ(plug->getOrAddWorker(track, true, true), nullptr);
  EXPECT_EQ(messageBoxCaptions(), std::vector<std::string>{"Gridlark installation incomplete"});
  EXPECT_TRUE(chain(true).empty());
}

TEST_F(WorkerBindingTest, aWorkerThatCannotBeMovedLastForWantOfTheTrackStateLeavesTheTrackAsItIs) {
  addFx("GridlarkWorker", true);
  addFx(kOtherPlugin, true);
  const std::string before = reaper.trackChunk(track);
  // Moving the worker needs the track's chunk. With that unreadable the call has to give up before
  // it changes anything, and the text is compared once reading works again.
  reaper.track(track)->stateUnreadable = true;
  reaper.clearConsole();

  EXPECT_EQ(plug->getOrAddWorker(track, true, true), nullptr) << "a worker before other FX records the wrong signal";
  reaper.track(track)->stateUnreadable = false;
  EXPECT_EQ(reaper.trackChunk(track), before);
  EXPECT_TRUE(reaper.checks().failures().empty());
  EXPECT_NE(reaper.console().find("could not move Gridlark Worker to the end of the input FX chain"), std::string::npos)
      << reaper.console();
}

// A long MIDI take makes its item's chunk larger than the first buffer for
// items (100 000 bytes), a plug-in's state the track's larger than the first
// for tracks (1 000 000): REAPER's get calls then fail and leave part of the
// chunk behind. The chunks are read again whole, so automatic record-arm is
// judged right, the worker moves last, and the take and the state come
// through whole, as does a copy of the item.
TEST_F(WorkerBindingTest, chunksPastTheFirstBuffersAreReadWholeAndNothingIsCut) {
  addFx("GridlarkWorker", true);
  addFx(kOtherPlugin, true);
  // A million state bytes push the track's chunk past its first buffer; the state is set in both
  // chunk forms so that whichever the host saves is large.
  const std::vector<uint8_t> largeState(1000000, 0x5a);
  for (bool preset : {false, true}) chain(true).at(1)->plugin().setChunk(largeState, preset);
  MediaItem* item = reaper.addItem(track, 0.0, 60.0, sim::midiSource(60.0));
  auto* source = static_cast<sim::MediaSource*>(GetMediaItemTake_Source(GetActiveTake(item)));
  constexpr size_t kEvents = 10000;
  for (size_t i = 0; i < kEvents; ++i) {
    // Note-ons (0x90) and note-offs (0x80) alternate every half millisecond: 10000 events take 5 s
    // of the 60 s item.
    source->addMidiEvent({static_cast<double>(i) * 0.0005, {static_cast<unsigned char>(i % 2 ? 0x80 : 0x90), 60, 100}});
  }
  // A REAPER that does not answer B_AUTO_RECARM: the setting is read from the chunk.
  reaper.api().withholdInfoName("B_AUTO_RECARM");
  reaper.track(track)->info.set("B_AUTO_RECARM", 1.0);

  const std::string trackText = reaper.trackChunk(track);
  ASSERT_GT(trackText.size(), 1000000u);
  ASSERT_GT(trackText.size() - trackText.find("\n<ITEM"), 100000u) << "the item's chunk";
  // The GUID is copied by value, because moving the worker writes the track's chunk back and the
  // item is remade; pointers taken before then no longer serve.
  const GUID takeGuid = *static_cast<const GUID*>(GetSetMediaItemTakeInfo(GetActiveTake(item), "GUID", nullptr));
  auto eventsOf = [](MediaItem* of) {
    auto* midi = static_cast<sim::MediaSource*>(GetMediaItemTake_Source(GetActiveTake(of)));
    return midi->midiEvents().size();
  };

  EXPECT_TRUE(plug->hasAutoRecArm(track));
  // The copy is made before the worker is moved, while the item pointer still holds.
  MediaItem* copy = plug->duplicateItem(item, false, -1.0, -1.0, -1);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(eventsOf(copy), kEvents);

  ASSERT_NE(plug->getOrAddWorker(track, true, true), nullptr);
  EXPECT_EQ(chainFiles(true), (std::vector<std::string>{kOtherPlugin, "GridlarkWorker"}));
  EXPECT_EQ(chain(true).at(0)->plugin().getChunk(true), largeState);
  MediaItem_Take* remadeTake = GetMediaItemTakeByGUID(project, &takeGuid);
  ASSERT_NE(remadeTake, nullptr);
  MediaItem* remade = GetMediaItemTake_Item(remadeTake);
  EXPECT_EQ(eventsOf(remade), kEvents);
  EXPECT_TRUE(reaper.checks().failures().empty());
}

Worker* noWorker() { return nullptr; }

TEST_F(WorkerBindingTest, aWorkerThatGivesNoInterfaceIsReportedUnresponsive) {
  addFx("GridlarkWorker", false);
  // Under the worker's API name stands a function that returns null, so the FX is found in the
  // chain but no interface can be had from it.
  reaper.registrations().add("API_gridlarkworker", reinterpret_cast<void*>(&noWorker));
  EXPECT_EQ(plug->getOrAddWorker(track, false, true), nullptr);
  EXPECT_EQ(messageBoxCaptions(), std::vector<std::string>{"Gridlark Worker unresponsive"});
}

// The chain text as REAPER writes it: each FX between its BYPASS and WAK lines.
std::string fxEntry(const std::string& file) {
  return "BYPASS 0 0 0\n<VST \"VST: " + file + "\" " + file + ".so 0 \"\" 1 \"\"\nAAAA\n>\nFLOATPOS 0 0 0 0\nFXID {X}\nWAK 0 0\n";
}
// Builds one chain block under the given tag, with an entry for each name in order, so that a test
// can expect an untouched chain by rebuilding it.
std::string chainBlock(const std::string& tag, const std::vector<std::string>& files) {
  std::string text = "<" + tag + "\nSHOW 0\n";
  for (const std::string& file : files) text += fxEntry(file);
  return text + ">\n";
}

TEST_F(WorkerBindingTest, removingWorkersFromAChunkTouchesOnlyTheirEntriesInTheChosenChain) {
  // The input chain has two workers in a row at its front and one at its end, places where removal
  // by offset could skip an entry or cut into Other's.
  const std::string text = "<TRACK\nNAME x\n" + chainBlock("FXCHAIN", {"GridlarkWorker", "Other"}) +
                           chainBlock("FXCHAIN_REC", {"GridlarkWorker", "GridlarkWorker", "Other", "GridlarkWorker"}) +
                           ">\n";
  vessaloft::Chunk chunk(std::make_shared<std::string>(text));
  Gridlark::removeWorkerFromChainChunk(true, chunk);
  const std::string& result = *chunk.getContent();
  // Cut here because both chains are in the text; the track's own chain comes first and keeps its
  // worker when true selects the input chain.
  const std::string inputChain = result.substr(result.find("<FXCHAIN_REC"));
  EXPECT_EQ(inputChain.find("GridlarkWorker"), std::string::npos) << result;
  EXPECT_NE(inputChain.find(fxEntry("Other")), std::string::npos) << result;
  EXPECT_EQ(result.substr(0, result.find("<FXCHAIN_REC")),
            "<TRACK\nNAME x\n" + chainBlock("FXCHAIN", {"GridlarkWorker", "Other"}));

  vessaloft::Chunk withoutChain(std::make_shared<std::string>("<TRACK\nNAME x\n>\n"));
  // A chunk without the asked-for chain stays as it is.
  Gridlark::removeWorkerFromChainChunk(false, withoutChain);
  EXPECT_EQ(*withoutChain.getContent(), "<TRACK\nNAME x\n>\n");
}

}  // namespace
}  // namespace gridlark::test
