/*
 * Checks how times are moved onto the beats and bars of a project. Snapping goes back to the line
 * just passed when the time is late by no more than the tolerance, and otherwise forward to the
 * next line. The plain searches beneath it either keep a time that is already on a line or move
 * past it. Each test builds its own fake with a fresh tempo map, adds the markers it needs and
 * hands the project to the functions.
 */
#include "core/BeatGrid.h"

#include <gtest/gtest.h>

#include "tests/CaseName.h"
#include "tests/core/FakeReaper.h"

namespace gridlark {
namespace {

using test::FakeReaper;

enum class Snap { Beat, Bar };

struct SnapRow {
  Snap snap;
  double time;
  int toleranceMs;
  double expected;
};

// Time and tolerance both belong in the text because the case's name is made from it and must be
// unique: beat 1.5 occurs with 0, 1000 and -20 ms. The last becomes "beat_1_5_within_minus20_ms".
void PrintTo(const SnapRow& row, std::ostream* os) {
  *os << (row.snap == Snap::Beat ? "beat " : "bar ") << row.time << " within " << row.toleranceMs << " ms";
}

class SnapAt120 : public testing::TestWithParam<SnapRow> {};

// 120 bpm in 4/4: a beat every 0.5 s, a measure every 2 s.
TEST_P(SnapAt120, lands_on_the_passed_beat_or_bar_within_the_tolerance_else_the_next) {
  const SnapRow row = GetParam();
  FakeReaper reaper;
  const double snapped = row.snap == Snap::Beat ? snapToBeat(reaper.project(), row.time, row.toleranceMs)
                                                : snapToBar(reaper.project(), row.time, row.toleranceMs);
  EXPECT_DOUBLE_EQ(row.expected, snapped);
}

// Beat 0.58 is 80 ms late and goes back to 0.5, while 0.62 is 120 ms late and goes on to 1.0;
// exactly 100 ms still goes back. A tolerance longer than a beat does not pull a time on a beat to
// an earlier one. Bar 5.9 is 1.9 s past the bar at 4, more than the 1000 ms allowed, so it goes on
// to 6.
INSTANTIATE_TEST_SUITE_P(Tolerance, SnapAt120,
                         testing::Values(SnapRow{Snap::Beat, 0.58, 100, 0.5}, SnapRow{Snap::Beat, 0.62, 100, 1.0},
                                         SnapRow{Snap::Beat, 0.6, 100, 0.5}, SnapRow{Snap::Beat, 1.5, 0, 1.5},
                                         SnapRow{Snap::Beat, 1.5, 1000, 1.5}, SnapRow{Snap::Beat, 1.501, 0, 2.0},
                                         SnapRow{Snap::Beat, 1.5, -20, 1.5}, SnapRow{Snap::Bar, 4.0, 0, 4.0},
                                         SnapRow{Snap::Bar, 4.001, 0, 6.0}, SnapRow{Snap::Bar, 4.05, 100, 4.0},
                                         SnapRow{Snap::Bar, 4.15, 100, 6.0}, SnapRow{Snap::Bar, 5.9, 1000, 6.0}),
                         gridlark::cases::ByPrintedCase());

TEST(BeatGrid, next_beat_and_bar_keep_an_exact_time_while_after_moves_on) {
  FakeReaper reaper;
  ReaProject* project = reaper.project();
  // The same 1.5 goes into getBeatAfter below: here a time on the beat is its own answer, there
  // the answer is the following beat at 2.0. The bar functions differ in the same way at 2.0.
  EXPECT_EQ(1.5, getNextBeatTime(project, 1.5));
  EXPECT_EQ(2.0, getNextBeatTime(project, 1.501));
  EXPECT_EQ(2.0, getBeatAfter(project, 1.5));
  EXPECT_EQ(2.0, getNextBarTime(project, 2.0));
  EXPECT_EQ(4.0, getNextBarTime(project, 2.1));
  EXPECT_EQ(4.0, getBarAfter(project, 2.0));
}

TEST(BeatGrid, follows_tempo_and_signature_changes) {
  FakeReaper reaper;
  reaper.timeMap.addMarker(4.0, 60.0);         // beats of 1 s from 4 s on
  reaper.timeMap.addMarker(10.0, 60.0, 6, 8);  // eighths of 0.5 s, measures of 3 s from 10 s on
  ReaProject* project = reaper.project();
  EXPECT_EQ(5.0, getNextBeatTime(project, 4.2));
  EXPECT_EQ(10.5, getNextBeatTime(project, 10.2));
  // Four beats of 1 s make the measure from 4 s end at 8 s; at the initial tempo the next bar
  // would be at 6 s.
  EXPECT_EQ(8.0, getNextBarTime(project, 5.0));
  EXPECT_EQ(10.0, getNextBarTime(project, 8.5));  // the 6/8 marker cuts the 4/4 measure short
  EXPECT_EQ(13.0, getNextBarTime(project, 10.5));
  // The 6/8 marker starts a measure at 10 s, so 50 ms after it is within the tolerance of a bar.
  EXPECT_EQ(10.0, snapToBar(project, 10.05, 100));
}

TEST(BeatGrid, finds_the_last_tempo_marker_at_or_before_a_time) {
  FakeReaper reaper;
  ReaProject* project = reaper.project();
  // Without markers the project's start stands in, and the same holds below for 3.0, which lies
  // before the first marker.
  EXPECT_EQ(0.0, getTempoMarkerTimeAtOrBefore(project, 5.0));

  reaper.timeMap.addMarker(4.0, 60.0);
  reaper.timeMap.addMarker(10.0, 90.0);
  // A marker counts from its own time on: 4.0 already finds the marker at 4, and 9.9 still does.
  for (const auto& [time, marker] :
       {std::pair{3.0, 0.0}, std::pair{4.0, 4.0}, std::pair{9.9, 4.0}, std::pair{10.0, 10.0}, std::pair{12.0, 10.0}}) {
    EXPECT_EQ(marker, getTempoMarkerTimeAtOrBefore(project, time)) << "at " << time;
  }
}

}  // namespace
}  // namespace gridlark
