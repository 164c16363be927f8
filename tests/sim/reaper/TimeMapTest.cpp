/*
 * Checks the simulator's conversions between seconds, beats, measures and quarter notes, and the
 * text forms of a time position. Most of the conversion tests share one map with a tempo change
 * and a signature change that cuts a measure short, and the parameterized ones run each row
 * forwards and back again. The remaining tests build small maps of their own for marker order,
 * extreme tempi, rounding and short buffers.
 */
#include "sim/reaper/TimeMap.h"
#include "tests/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// 120 bpm 4/4; at 4 s (start of measure 2) the tempo drops to 60 bpm; at
// 10 s, halfway through measure 3, the time signature becomes 6/8, which
// cuts measure 3 short and begins measure 4 there.
sim::TimeMap tempoAndSignatureChange() {
  sim::TimeMap map;
  // No signature given, so 4/4 goes on. The 4 s before it hold 8 beats at 120 bpm, which is two
  // whole measures.
  map.addMarker(4.0, 60.0);
  map.addMarker(10.0, 60.0, 6, 8);
  return map;
}

// Measures and beats count from zero. fullBeats counts beats of the signature in force, while qn
// counts quarter notes, so the two part after the change to 6/8: 11.25 s is 16.5 full beats but
// 15.25 quarters.
struct BeatRow {
  double time;
  int measure;
  double beatInMeasure;
  double fullBeats;
  int numerator;
  int denominator;
  double dividedBpm;
  double qn;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BeatRow.
void PrintTo(const BeatRow& row, std::ostream* os) { *os << "at " << row.time << " s"; }

class TimeMapConversion : public testing::TestWithParam<BeatRow> {};

TEST_P(TimeMapConversion, converts_time_to_beats_and_back) {
  const BeatRow row = GetParam();
  const sim::TimeMap map = tempoAndSignatureChange();

  int measure = 0, cml = 0, cdenom = 0;
  double fullBeats = 0.0;
  // With a measure pointer the result is the beat within that measure, and the running total goes
  // to fullBeats. Without one, as in the second call below, the result is the total itself.
  EXPECT_DOUBLE_EQ(row.beatInMeasure, map.timeToBeats(row.time, &measure, &cml, &fullBeats, &cdenom));
  EXPECT_EQ(row.measure, measure);
  EXPECT_DOUBLE_EQ(row.fullBeats, fullBeats);
  EXPECT_EQ(row.numerator, cml);
  EXPECT_EQ(row.denominator, cdenom);
  EXPECT_DOUBLE_EQ(row.fullBeats, map.timeToBeats(row.time, nullptr, nullptr, nullptr, nullptr));
  EXPECT_DOUBLE_EQ(row.dividedBpm, map.getDividedBpmAtTime(row.time));
  EXPECT_DOUBLE_EQ(row.qn, map.timeToQN(row.time));

  // The measure pointer has the same role on the way back: given, the beats count from that
  // measure's start; null, they count from the start of the project.
  EXPECT_NEAR(row.time, map.beatsToTime(row.beatInMeasure, &row.measure), 1e-12);
  EXPECT_NEAR(row.time, map.beatsToTime(row.fullBeats, nullptr), 1e-12);
  EXPECT_NEAR(row.time, map.qnToTime(row.qn), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    TempoAndSignatureChange, TimeMapConversion,
    testing::Values(BeatRow{0.0, 0, 0.0, 0.0, 4, 4, 120.0, 0.0}, BeatRow{0.75, 0, 1.5, 1.5, 4, 4, 120.0, 1.5},
                    BeatRow{3.75, 1, 3.5, 7.5, 4, 4, 120.0, 7.5}, BeatRow{4.0, 2, 0.0, 8.0, 4, 4, 60.0, 8.0},
                    BeatRow{9.5, 3, 1.5, 13.5, 4, 4, 60.0, 13.5}, BeatRow{10.0, 4, 0.0, 14.0, 6, 8, 120.0, 14.0},
                    BeatRow{11.25, 4, 2.5, 16.5, 6, 8, 120.0, 15.25}, BeatRow{13.0, 5, 0.0, 20.0, 6, 8, 120.0, 17.0},
                    BeatRow{-1.0, -1, 2.0, -2.0, 4, 4, 120.0, -2.0}),
    gridlark::cases::ByPrintedCase());

TEST(TimeMap, measure_starts_follow_tempo_and_signature_changes) {
  const sim::TimeMap map = tempoAndSignatureChange();
  // Measures last 2 s at 120 bpm and 4 s at 60 bpm. Measure 3 is cut to 2 s by the marker at 10 s,
  // and a 6/8 measure takes six eighths of 0.5 s, which is 3 s.
  const double starts[] = {0.0, 2.0, 4.0, 8.0, 10.0, 13.0, 16.0};
  for (int measure = 0; measure < 7; ++measure) {
    EXPECT_DOUBLE_EQ(starts[measure], map.beatsToTime(0.0, &measure)) << "measure " << measure;
  }
}

TEST(TimeMap, time_signature_and_tempo_at_a_time) {
  const sim::TimeMap map = tempoAndSignatureChange();
  int numerator = 0, denominator = 0;
  double bpm = 0.0;
  // A marker counts from its own time on: 3.99 s still has the project tempo, while 10.0 s already
  // has the new signature.
  map.getTimeSigAtTime(3.99, &numerator, &denominator, &bpm);
  EXPECT_EQ(4, numerator);
  EXPECT_DOUBLE_EQ(120.0, bpm);
  map.getTimeSigAtTime(10.0, &numerator, &denominator, &bpm);
  EXPECT_EQ(6, numerator);
  EXPECT_EQ(8, denominator);
  // The tempo as the marker states it, in quarter notes; getDividedBpmAtTime gives 120 for the
  // same moment.
  EXPECT_DOUBLE_EQ(60.0, bpm);
}

TEST(TimeMap, lists_markers_with_their_position_and_unchanged_signature_as_zero) {
  const sim::TimeMap map = tempoAndSignatureChange();
  ASSERT_EQ(2, map.countTempoTimeSigMarkers());
  // The starting values differ from the expected results, so an output the call fails to write
  // shows up.
  double time = 0.0, beat = -1.0, bpm = 0.0;
  int measure = -1, numerator = -1, denominator = -1;
  bool linear = true;
  ASSERT_TRUE(map.getTempoTimeSigMarker(0, &time, &measure, &beat, &bpm, &numerator, &denominator, &linear));
  EXPECT_EQ(4.0, time);
  EXPECT_EQ(2, measure);
  // Zero means the marker leaves the signature as it was; the 4/4 in force is not filled in.
  EXPECT_EQ(0, numerator);
  EXPECT_FALSE(linear);
  ASSERT_TRUE(map.getTempoTimeSigMarker(1, &time, &measure, &beat, &bpm, &numerator, &denominator, nullptr));
  EXPECT_EQ(10.0, time);
  EXPECT_EQ(4, measure);
  EXPECT_EQ(0.0, beat);
  EXPECT_EQ(6, numerator);
  EXPECT_EQ(8, denominator);
  // One past the end and -1 are both refused. Null outputs are allowed, as they are for the flag
  // in the call above.
  EXPECT_FALSE(map.getTempoTimeSigMarker(2, &time, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_FALSE(map.getTempoTimeSigMarker(-1, &time, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
}

TEST(TimeMap, markers_are_kept_sorted_replaced_at_equal_times_and_removed) {
  sim::TimeMap map;
  // addMarker returns the index in time order. The marker at 2 s goes in ahead of the one at 8 s
  // and takes index 0, so the second marker at 8 s replaces the one now at index 1 and the count
  // stays 2.
  EXPECT_EQ(0, map.addMarker(8.0, 90.0));
  EXPECT_EQ(0, map.addMarker(2.0, 100.0));
  EXPECT_EQ(1, map.addMarker(8.0, 140.0));
  ASSERT_EQ(2, map.countTempoTimeSigMarkers());
  double bpm = 0.0;
  map.getTimeSigAtTime(9.0, nullptr, nullptr, &bpm);
  EXPECT_EQ(140.0, bpm);

  // Index 0 is the marker at 2 s. With it gone, 3 s lies before the first marker and falls back to
  // the default 120 bpm.
  EXPECT_TRUE(map.removeMarker(0));
  EXPECT_FALSE(map.removeMarker(5));
  map.getTimeSigAtTime(3.0, nullptr, nullptr, &bpm);
  EXPECT_EQ(120.0, bpm);
}

TEST(TimeMap, a_marker_at_zero_replaces_the_project_tempo) {
  sim::TimeMap map;
  map.addMarker(0.0, 90.0, 3, 4);
  int measure = 0;
  measure = 1;
  // Measure 1 starts after three beats at 90 bpm: 3 * 60 / 90 = 2 s.
  EXPECT_DOUBLE_EQ(2.0, map.beatsToTime(0.0, &measure));
  EXPECT_DOUBLE_EQ(90.0, map.getDividedBpmAtTime(0.0));
}

TEST(TimeMap, refuses_or_clamps_tempi_that_would_stall_the_map) {
  sim::TimeMap map;
  // Values that are not finite are refused with -1 and leave no marker behind, whereas the zero
  // and negative tempi below are accepted and raised to the minimum.
  EXPECT_EQ(-1, map.addMarker(std::numeric_limits<double>::quiet_NaN(), 100.0));
  EXPECT_EQ(-1, map.addMarker(1.0, std::numeric_limits<double>::infinity()));
  EXPECT_EQ(0, map.countTempoTimeSigMarkers());

  map.addMarker(1.0, 0.0);
  map.addMarker(2.0, -50.0, 0, 0);
  map.setProjectTempo(0.0);
  double bpm = 0.0;
  map.getTimeSigAtTime(5.0, nullptr, nullptr, &bpm);
  // At 5 s the marker at 2 s is in force, so this is its -50 after clamping.
  EXPECT_EQ(sim::TimeMap::kMinBpm, bpm);
  const double beats = map.timeToBeats(5.0, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(std::isfinite(beats));
  // Crosses all three stretches, the project tempo and both markers, so a stretch left at zero
  // tempo would break the way back.
  EXPECT_NEAR(5.0, map.beatsToTime(beats, nullptr), 1e-9);
}

TEST(TimeMap, whole_beats_map_back_exactly_at_an_awkward_tempo) {
  sim::TimeMap map;
  // A beat lasts 1.8 s here, so the marker at 1.7 s comes before the first whole beat: beat 0 lies
  // on one side of it and the others behind it, at times with no exact binary form.
  map.setProjectTempo(100.0 / 3.0);
  map.addMarker(1.7, 133.7);
  for (int beat = 0; beat < 64; ++beat) {
    // Exact equality on purpose: a result a hair below a whole number would round down to the beat
    // before.
    EXPECT_EQ(static_cast<double>(beat),
              map.timeToBeats(map.beatsToTime(beat, nullptr), nullptr, nullptr, nullptr, nullptr));
  }
}

// The text is both the expected output and the input of the way back, so a row's time must lose
// nothing in its text: thousandths of a second, or hundredths of a beat.
struct FormatRow {
  double time;
  int mode;
  const char* text;
};

class TimeMapFormat : public testing::TestWithParam<FormatRow> {};

const char* modeName(int mode) {
  switch (mode) {
    case sim::TimeMap::kProjectDefault: return "ProjectDefault";
    case sim::TimeMap::kMinutesSeconds: return "MinutesSeconds";
    case sim::TimeMap::kMeasuresBeatsTime: return "MeasuresBeatsTime";
    case sim::TimeMap::kMeasuresBeats: return "MeasuresBeats";
    case sim::TimeMap::kSeconds: return "Seconds";
    // A mode without a case of its own would also be printed as Samples, so a new mode needs one
    // here.
    default: return "Samples";
  }
}

void PrintTo(const FormatRow& row, std::ostream* os) { *os << modeName(row.mode) << " " << row.time; }

TEST_P(TimeMapFormat, formats_and_parses_back) {
  const FormatRow row = GetParam();
  const sim::TimeMap map = tempoAndSignatureChange();
  char buffer[49];
  map.formatTimePos(row.time, buffer, sizeof buffer, row.mode);
  EXPECT_STREQ(row.text, buffer);
  EXPECT_NEAR(row.time, map.parseTimePos(row.text, row.mode), 1e-9);
}

// Measures and beats are shown counting from one: 9.5 s is measure 3, beat 1.5, hence "4.2.50".
// Hours appear only when needed and then pad the minutes: 3725.25 s is 3600 + 2 * 60 + 5.25. A
// negative time puts its sign before the minutes. The 24000 samples for 0.5 s follow from a
// default rate of 48000.
INSTANTIATE_TEST_SUITE_P(Modes, TimeMapFormat,
                         testing::Values(FormatRow{0.0, sim::TimeMap::kMeasuresBeats, "1.1.00"},
                                         FormatRow{9.5, sim::TimeMap::kMeasuresBeats, "4.2.50"},
                                         FormatRow{11.25, sim::TimeMap::kMeasuresBeats, "5.3.50"},
                                         FormatRow{11.25, sim::TimeMap::kProjectDefault, "5.3.50"},
                                         FormatRow{83.5, sim::TimeMap::kMinutesSeconds, "1:23.500"},
                                         FormatRow{3725.25, sim::TimeMap::kMinutesSeconds, "1:02:05.250"},
                                         FormatRow{-1.5, sim::TimeMap::kMinutesSeconds, "-0:01.500"},
                                         FormatRow{11.25, sim::TimeMap::kSeconds, "11.250"},
                                         FormatRow{0.5, sim::TimeMap::kSamples, "24000"},
                                         FormatRow{11.25, sim::TimeMap::kMeasuresBeatsTime, "5.3.50 / 0:11.250"}),
                         gridlark::cases::ByPrintedCase());

TEST(TimeMap, samples_follow_the_sample_rate_and_round_to_the_nearest) {
  sim::TimeMap map;
  map.setSampleRate(44100.0);
  EXPECT_EQ("44100", map.formatTimePos(1.0, sim::TimeMap::kSamples));
  // 0.6 of a sample separates rounding from truncation, which would give "0".
  EXPECT_EQ("1", map.formatTimePos(0.6 / 44100.0, sim::TimeMap::kSamples));
  EXPECT_DOUBLE_EQ(0.5, map.parseTimePos("22050", sim::TimeMap::kSamples));
}

TEST(TimeMap, formatting_respects_the_buffer_and_unreadable_text_parses_to_zero) {
  const sim::TimeMap map;
  char small[4] = {'x', 'x', 'x', 'x'};
  // "1:23.500" is cut to three characters and the terminator. The array starts full of 'x', so a
  // missing terminator would show.
  map.formatTimePos(83.5, small, sizeof small, sim::TimeMap::kMinutesSeconds);
  EXPECT_STREQ("1:2", small);
  // A null buffer must be tolerated even with a size above zero; getting past this call is the
  // check.
  map.formatTimePos(83.5, nullptr, 10, sim::TimeMap::kSeconds);

  EXPECT_EQ(0.0, map.parseTimePos("abc", sim::TimeMap::kSeconds));
  EXPECT_EQ(0.0, map.parseTimePos("", sim::TimeMap::kMeasuresBeats));
  EXPECT_EQ(0.0, map.parseTimePos(nullptr, sim::TimeMap::kSamples));
  // A missing beat means the first one: "3" is the third measure, index 2, which starts after 8
  // beats at 120 bpm.
  EXPECT_DOUBLE_EQ(4.0, map.parseTimePos("3", sim::TimeMap::kMeasuresBeats));
}

}  // namespace
