/*
 * Looks up REAPER's API functions by name, from a plug-in through the VST host callback and
 * directly through plugin_getapi and the simulator's own lookup, and calls some of the addresses
 * found. Names are also withheld, registered and removed, with the lookup repeated afterwards to
 * see the change. Two tests misuse the API on purpose, read the failures the simulator recorded
 * and clear them before ending. The last two expect the run to stop or a constructor to throw.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "sim/host/Plugin.h"
#include "tests/sim/reaper/ReaperTestSupport.h"

namespace {

using reapertest::ReaperTest;

class ApiLookupTest : public ReaperTest {
 protected:
  // Asks through the VST host callback, as the plug-ins bind REAPER's API.
  void* lookUpFromPlugin(sim::Plugin& plugin, const char* name) {
    return reinterpret_cast<void*>(plugin.dispatch(effVendorSpecific, fixture::kLookUpApi, 0, const_cast<char*>(name)));
  }
};

int answerSeven() { return 7; }

TEST_F(ApiLookupTest, a_plugin_finds_modelled_functions_through_the_host_callback_and_they_work) {
  MediaTrack* track = reaper().addTrack(nullptr, "Drums");
  const int fx = reaper().addFx(track, "SimFixturePlug");
  sim::Plugin& plugin = *reaper().fxPlugin(track, fx);

  auto countTracks = reinterpret_cast<ReaperFn_CountTracks>(lookUpFromPlugin(plugin, "CountTracks"));
  ASSERT_NE(countTracks, nullptr);
  EXPECT_EQ(countTracks(nullptr), 1);
  EXPECT_EQ(lookUpFromPlugin(plugin, "NoSuchFunction"), nullptr);

  // Withholding takes effect for later lookups on both routes, the host callback and
  // plugin_getapi, although the name was found a moment before.
  reaper().withhold("CountTracks");
  EXPECT_EQ(lookUpFromPlugin(plugin, "CountTracks"), nullptr);
  EXPECT_EQ(API(plugin_getapi)("CountTracks"), nullptr);
}

TEST_F(ApiLookupTest, functions_registered_as_API_are_found_by_their_bare_name_until_removed) {
  auto registerFn = API(plugin_register);
  void* function = reinterpret_cast<void*>(&answerSeven);
  EXPECT_EQ(API(plugin_getapi)("gridlarkworker"), nullptr);

  ASSERT_EQ(registerFn("API_gridlarkworker", function), 1);
  EXPECT_EQ(API(plugin_getapi)("gridlarkworker"), function);
  EXPECT_EQ(reaper().lookup("gridlarkworker"), function);
  EXPECT_EQ(reinterpret_cast<int (*)()>(API(plugin_getapi)("gridlarkworker"))(), 7);

  EXPECT_EQ(registerFn("-API_gridlarkworker", function), 1);
  EXPECT_EQ(API(plugin_getapi)("gridlarkworker"), nullptr);
  // The first removal already took the entry away, so repeating it answers 0 instead of 1.
  EXPECT_EQ(registerFn("-API_gridlarkworker", function), 0);
}

TEST_F(ApiLookupTest, every_function_of_the_binding_list_answers_an_address) {
#define GRIDLARK_EXPECT_BOUND(ret, name, params) EXPECT_NE(reaper().lookup(#name), nullptr) << #name;
  // The list macro applies this check to its entries; ret and params go unused, and #name turns
  // the function's name into the text to look up.
  GRIDLARK_REAPER_FUNCTIONS(GRIDLARK_EXPECT_BOUND)
  GRIDLARK_REAPER_OPTIONAL_FUNCTIONS(GRIDLARK_EXPECT_BOUND)
#undef GRIDLARK_EXPECT_BOUND
  // Every listed function is modelled by now; a new one answers the trap
  // until its model arrives.
  for (const std::string& name : reaper().api().names()) EXPECT_TRUE(reaper().api().isModelled(name)) << name;
}

TEST_F(ApiLookupTest, main_thread_functions_called_from_another_thread_are_reported) {
  auto undoBegin = API(Undo_BeginBlock2);
  auto undoEnd = API(Undo_EndBlock2);
  auto countTracks = API(CountTracks);
  auto takeByGuid = API(GetMediaItemTakeByGUID);
  auto countItems = API(CountMediaItems);
  const GUID anyTake{};
  // The pointers are bound on the main thread beforehand, and the join makes sure the failures are
  // complete before they are read. The expected list is compared in call order and leaves out
  // CountTracks, which may be called from here.
  std::thread([&] {
    countTracks(nullptr);
    undoBegin(nullptr);
    takeByGuid(nullptr, &anyTake);
    countItems(nullptr);
  }).join();
  undoEnd(nullptr, "from the main thread", -1);
  EXPECT_EQ(reaper().checks().failures(),
            (std::vector<std::string>{"Undo_BeginBlock2 called off REAPER's main thread",
                                      "GetMediaItemTakeByGUID called off REAPER's main thread",
                                      "CountMediaItems called off REAPER's main thread"}));
  reaper().checks().clear();
}

TEST_F(ApiLookupTest, a_docked_window_destroyed_before_its_removal_is_reported) {
  // Failures are not cleared between the rounds, so the clean order has to come first: it leaves
  // 0, then the wrong order adds 1. The other way round, the second round would still count the
  // first one's failure.
  for (const bool removedFirst : {true, false}) {
    HWND window = CreateWindowExA(0, "STATIC", "Docked", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr, nullptr, nullptr);
    API(DockWindowAddEx)(window, "Docked", "docked", true);
    API(DockWindowActivate)(window);
    if (removedFirst) API(DockWindowRemove)(window);
    DestroyWindow(window);
    reaper().runMainThread();
    EXPECT_EQ(reaper().checks().failures().size(), removedFirst ? 0u : 1u);
    EXPECT_EQ(API(DockIsChildOfDock)(window, nullptr), -1);
  }
  reaper().checks().clear();
}

using ApiTrapDeathTest = ApiLookupTest;

TEST_F(ApiTrapDeathTest, an_unmodelled_function_stops_the_run_and_names_itself) {
  // This style runs the death statement in a freshly started test process, which avoids forking
  // while other threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(sim::reportNotModelled("TrackList_AdjustWindows"),
               "simulated REAPER: TrackList_AdjustWindows is not modelled");
}

// Does without the fixture, because constructing the first instance succeeds only while no other
// one is active.
TEST(ReaperInstanceTest, only_one_simulated_reaper_runs_at_a_time) {
  sim::Reaper first;
  EXPECT_EQ(sim::Reaper::active(), &first);
  EXPECT_THROW(sim::Reaper second, std::logic_error);
}

}  // namespace
