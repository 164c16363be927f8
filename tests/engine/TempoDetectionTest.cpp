// The tempo rule of tempo detection (a recorded length taken as a whole
// number of measures, brought within minBpm and maxBpm), and the host's
// question for a note's name.
#include <cmath>
#include <limits>
#include <string>

#include "sim/reaper/Item.h"
#include "sim/reaper/Project.h"
#include "tests/engine/EngineFixture.h"

namespace gridlark::test {
namespace {

class TempoRuleTest : public EngineTest {};

TEST_F(TempoRuleTest, takesTheLengthAsWholeMeasuresWithinTheTempoRange) {
  struct Case {
    int numerator;
    double seconds;
    double bpm;
  };
  plug->setMinBpm(80);
  plug->setMaxBpm(160);
  for (const Case& c : {Case{4, 2.0, 120.0}, Case{4, 4.0, 120.0}, Case{4, 1.4, 85.714286}, Case{4, 1.5, 160.0},
                        Case{3, 1.5, 120.0}}) {
    reaper.project(project)->timeMap.addMarker(0.0, 120.0, c.numerator, 4);
    EXPECT_NEAR(plug->tempoFromLength(c.seconds), c.bpm, 1e-5) << c.numerator << "/4, " << c.seconds << " s";
  }
}

TEST_F(TempoRuleTest, aLengthThatIsNotPositiveOrNotFiniteGivesNoTempo) {
  for (double seconds : {0.0, -2.0, std::numeric_limits<double>::infinity(), std::nan(""),
                         std::numeric_limits<double>::denorm_min()}) {
    EXPECT_EQ(plug->tempoFromLength(seconds), 0.0) << seconds;
  }
}

TEST_F(TempoRuleTest, withARangeNarrowerThanAnOctaveTheHalvingComesLast) {
  plug->setMinBpm(100);
  plug->setMaxBpm(150);
  // 4 beats in 3 s: 80, doubled to 160, halved to 80.
  EXPECT_NEAR(plug->tempoFromLength(3.0), 80.0, 1e-9);
}

TEST_F(TempoRuleTest, aMappedNoteIsNamedAfterItsCellOnChannelOneOnly) {
  char name[64];
  std::fill(std::begin(name), std::end(name), 'x');
  MediaItem* item = addMidiItem(2.0);
  Slot* slot = fill(0, 0, item);
  model(item).activeTake()->name = std::string(80, 'n');
  plug->assignMidiNote(slot, 60);
  EXPECT_TRUE(plug->MidiNoteName(60, name));
  EXPECT_EQ(std::string(name), std::string(63, 'n')) << "cut to the host's buffer";
  EXPECT_FALSE(plug->MidiNoteName(61, name));
  EXPECT_STREQ(name, "");
  plug->assignMidiKey(plug->getSlot(0, 1), MidiKey(0x91, 62));
  EXPECT_FALSE(plug->MidiNoteName(62, name)) << "mapped on channel 2 only";
}

}  // namespace
}  // namespace gridlark::test
