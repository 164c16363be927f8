// The deliverables' audio path allocates nothing: a session in the simulated
// REAPER plays looping audio and MIDI clips (one with a take envelope),
// launches scenes, triggers slots from MIDI input, records audio and MIDI and
// starts and stops the transport, while every heap allocation inside the
// plug-ins' audio calls is counted. A phase that allocates fails with its
// count, and the first allocation's call stack is printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>

#include "sim/reaper/Item.h"
#include "sim/reaper/Reaper.h"
#include "sim/scenario/ScenarioPlayer.h"
#include "sim/scenario/ScenarioSession.h"
#include "tests/scenarios/AudioAllocationCounter.h"

namespace {

struct Phase {
  const char* name;
  const char* lines;
};

// 120 bpm in 4/4: a measure lasts 2 s; blocks of 441 frames last 10 ms.
constexpr Phase kSetUp{"loading and filling slots", R"(
project tempo 120 timesig 4/4 block 441
track A
track B
track M recinput 4096
fx G on A Gridlark
run
select track A
set G "Group 1 Use selected track" 1
select track B
set G "Group 2 Use selected track" 1
select track M
set G "Group 3 Use selected track" 1
run
item loop on A at 30 source wave 2 loop 1
item phrase on B at 30 source wave 3 loop 1
item notes on M at 30 source midi 4 loop 1
item shaped on A at 40 length 1 source wave 1 loop 1
item other on B at 40 source wave 2 loop 1
)"};

constexpr Phase kFill{"filling slots", R"(
select item loop
set G "Slot 1, 1 Fill with selected item" 1
select item phrase
set G "Slot 1, 2 Fill with selected item" 1
select item notes
set G "Slot 1, 3 Fill with selected item" 1
select item shaped
set G "Slot 2, 1 Fill with selected item" 1
select item other
set G "Slot 2, 2 Fill with selected item" 1
run
)"};

constexpr Phase kPhases[] = {
    {"looping audio and MIDI clips over beat steps", R"(
play
advance-to 0.3
set G "Slot 1, 1 Trigger" 1
set G "Slot 1, 2 Trigger" 1
set G "Slot 1, 3 Trigger" 1
advance-to 6.05
expect slot G 1 1 state 1
expect slot G 1 2 state 1
expect slot G 1 3 state 1
)"},
    {"a looping clip with a take envelope", R"(
set G "Slot 2, 1 Trigger" 1
advance-to 10.05
expect slot G 2 1 state 1
)"},
    {"scene launches", R"(
set G "Scene 1 Trigger" 1
advance-to 12.05
expect slot G 1 1 state 1
set G "Scene 2 Trigger" 1
advance-to 14.05
expect slot G 2 2 state 1
)"},
    {"MIDI input triggering slots", R"(
set G "Slot 1, 1 Assign MIDI" 0.5630645751953125
set G "Slot 1, 1 MIDI toggle mode" 0.5
midi A 144 36 100
advance-to 16.05
expect slot G 1 1 state 1
midi A 128 36 0
advance-to 18.05
expect slot G 1 1 state 0
)"},
    {"recording audio and MIDI", R"(
audio A sine 440
set G "Slot 3, 1 Record" 1
set G "Slot 3, 3 Record" 1
advance-to 20.2
expect slot G 3 1 state 1
expect slot G 3 3 state 1
midi M 144 60 100
advance 0.5
midi M 128 60 0
set G "Slot 3, 1 Record" 0
set G "Slot 3, 3 Record" 0
advance-to 22.6
expect param G "Slot 3, 1 Record" 0
expect param G "Slot 3, 3 Record" 0
)"},
    {"stopping and starting the transport", R"(
stop
advance 0.5
play
advance 2.1
stop
advance 0.5
)"},
};

class AudioBlockAllocationTest : public ::testing::Test {
 protected:
  // Plays the phase's lines in the session; its expect lines must hold.
  test::AllocationCounts play(const Phase& phase) {
    std::istringstream text(phase.lines);
    counter.take();
    const bool finished = player.play(session, text, phase.name, ".");
    const test::AllocationCounts counts = counter.take();
    EXPECT_TRUE(finished) << out.str();
    EXPECT_EQ(player.tally().failed, 0) << out.str();
    return counts;
  }

  // Gives the item's take a volume envelope of three points in its first
  // pass, which the engine copies into every pass the looping item plays.
  sim::Envelope* shapeTake(const std::string& id) {
    sim::Item* item = session.reaper().item(session.item(id));
    sim::Envelope* envelope = item->takes.front()->addEnvelope("Volume");
    envelope->points = {{0.0, 1.0}, {0.5, 0.25}, {0.9, 1.0}};
    return envelope;
  }

  // The most points of a volume envelope on the track: the slot's copy of
  // the shaped item once the engine looped it.
  std::size_t mostVolumePoints(const std::string& track) {
    std::size_t most = 0;
    for (MediaItem* handle : session.itemsOn(session.track(track))) {
      for (auto& take : session.reaper().item(handle)->takes) {
        if (sim::Envelope* envelope = take->envelopeNamed("Volume")) most = std::max(most, envelope->points.size());
      }
    }
    return most;
  }

  test::AudioAllocationCounter counter;
  std::ostringstream out;
  sim::ScenarioPlayer player{out, GRIDLARK_PLUGIN_DIR};
  sim::ScenarioSession session{GRIDLARK_PLUGIN_DIR};
};

TEST_F(AudioBlockAllocationTest, NoAudioCallOfThePlugInsAllocates) {
  play(kSetUp);
  shapeTake("shaped");
  const test::AllocationCounts filling = play(kFill);
  EXPECT_EQ(filling.allocations, 0u) << kFill.name;
  for (const Phase& phase : kPhases) {
    const test::AllocationCounts counts = play(phase);
    EXPECT_GT(counts.audioCalls, 0u) << phase.name;
    EXPECT_EQ(counts.allocations, 0u) << phase.name << ": " << counts.allocations << " allocations in "
                                      << counts.audioCalls << " audio calls";
    EXPECT_EQ(counts.frees, 0u) << phase.name;
    if (&phase == &kPhases[1]) {
      EXPECT_GT(mostVolumePoints("A"), 3u) << "the take envelope was not looped";
    }
  }
  std::cerr << out.str();
}

}  // namespace
