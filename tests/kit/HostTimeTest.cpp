/*
 * Checks how a plug-in turns the host's time answer into ITimeInfo and into single values such as
 * tempo and position. FakeHost hands out the address of its timeInfo and the fixture's time refers
 * to that same object, so changing a flag or field here shows in the next query. The tests vary
 * the flags and compare what was taken with what kept its default.
 */
#include "tests/kit/TestPlugs.h"

#include <gtest/gtest.h>

namespace {

class HostTime : public testing::Test {
 protected:
  FakeHost host;
  BarePlug plug{0, 0};
  // Bound to a member of host, which must therefore stay declared above it.
  VstTimeInfo& time = host.timeInfo;

  void SetUp() override {
    time.samplePos = 1000.4;
    time.ppqPos = 8.0;
    time.tempo = 90.0;
    time.barStartPos = 6.0;
    time.cycleStartPos = 4.0;
    time.cycleEndPos = 12.0;
    time.timeSigNumerator = 3;
    time.timeSigDenominator = 8;
  }
};

}  // namespace

TEST_F(HostTime, FieldsAreTakenOnlyWhenFlaggedValid) {
  time.flags = kVstPpqPosValid | kVstTempoValid | kVstTransportPlaying;
  ITimeInfo info;
  plug.GetTime(&info);
  EXPECT_EQ(info.samplePos, 1000.4);
  EXPECT_EQ(info.ppqPos, 8.0);
  EXPECT_EQ(info.tempo, 90.0);
  // The fixture sets barStartPos to 6.0, but its flag is missing here, so the default of -1.0
  // stays. The numerator likewise stays 4 instead of 3.
  EXPECT_EQ(info.lastBar, -1.0);
  EXPECT_EQ(info.cycleStart, -1.0);
  EXPECT_EQ(info.numerator, 4);
  EXPECT_TRUE(info.transportIsRunning);
  EXPECT_FALSE(info.transportLoopEnabled);
  EXPECT_EQ(host.CallsOf(audioMasterGetTime).back().value, 0x3E00);

  // The same info is filled again, so the running state from the first query has to be overwritten
  // with false.
  time.flags = kVstBarsValid | kVstCyclePosValid | kVstTimeSigValid | kVstTransportCycleActive;
  plug.GetTime(&info);
  EXPECT_EQ(info.lastBar, 6.0);
  EXPECT_EQ(info.cycleEnd, 12.0);
  EXPECT_EQ(info.numerator, 3);
  EXPECT_EQ(info.denominator, 8);
  EXPECT_FALSE(info.transportIsRunning);
  EXPECT_TRUE(info.transportLoopEnabled);
}

TEST_F(HostTime, NothingChangesWithoutAnAnswerOrAnyValidFlag) {
  ITimeInfo info;
  info.samplePos = 5.0;
  time.flags = kVstTransportPlaying;
  plug.GetTime(&info);
  // A transport flag without a valid flag discards the answer whole: the position stays 5.0
  // instead of 1000.4, and the playing flag is not taken either.
  EXPECT_EQ(info.samplePos, 5.0);
  EXPECT_FALSE(info.transportIsRunning);
  host.answerTime = false;
  time.flags = kVstTempoValid;
  plug.GetTime(&info);
  EXPECT_EQ(info.tempo, 120.0);
  EXPECT_EQ(plug.GetTempo(), 0.0);
  EXPECT_EQ(plug.GetSamplePos(), 0);
}

TEST_F(HostTime, SinglesFromTheHost) {
  time.flags = kVstTempoValid | kVstTimeSigValid;
  EXPECT_EQ(plug.GetSamplePos(), 1000);
  EXPECT_EQ(plug.GetTempo(), 90.0);
  int num = -1, den = -1;
  plug.GetTimeSig(&num, &den);
  EXPECT_EQ(num, 3);
  EXPECT_EQ(den, 8);

  time.flags = 0;
  time.samplePos = -20.0;
  // A negative position reads as 0. Without their flags, tempo and time signature also read as 0,
  // overwriting the 3 and 8 left in num and den.
  EXPECT_EQ(plug.GetSamplePos(), 0);
  EXPECT_EQ(plug.GetTempo(), 0.0);
  plug.GetTimeSig(&num, &den);
  EXPECT_EQ(num, 0);
  EXPECT_EQ(den, 0);
}
