/*
 * Checks the arithmetic of an item's lead-in: the stretch of source from the start offset to the
 * source's end, after which the source begins again. The lead-in is measured in source seconds, in
 * project seconds (source seconds divided by the play rate) and in beats at the item's tempo. The
 * setters go the other way and write a start offset back to the take. All tests work on one fake
 * item, whose take and source they change directly before calling the functions through its
 * handle.
 */
#include "core/Anacrusis.h"

#include <gtest/gtest.h>

#include "tests/CaseName.h"
#include "tests/core/FakeReaper.h"

namespace gridlark {
namespace {

using test::FakeReaper;

// A four-second source (eight beats at 120 bpm in 4/4) on an item at 2 s.
class Anacrusis : public testing::Test {
 protected:
  // The measuring functions are handed only an item or a take, yet they follow this object's tempo
  // map, so it has to exist while they run.
  FakeReaper reaper;
  test::FakeSource source{4.0};
  test::FakeItem item;
  // Declared after item because members are initialised in order and this one is made from item.
  MediaItem* handle = FakeReaper::handle(item);

  void SetUp() override {
    item.position = 2.0;
    // The take only points at the source, so a test that changes source.length later changes what
    // the item sees.
    item.take.source = &source;
  }
};

struct AnacrusisRow {
  double startOffset;
  double playRate;
  double sourceSeconds;
  double projectSeconds;
  double beats;
  int wholeBeats;
};

// The case's name is made from this text, and gtest wants names to be unique, so offset and rate
// together must differ in every row. An offset of -1 at rate 1 becomes "offset_minus1_rate_1".
void PrintTo(const AnacrusisRow& row, std::ostream* os) {
  *os << "offset " << row.startOffset << " rate " << row.playRate;
}

// WithParamInterface is used because the fixture already derives from testing::Test; TestWithParam
// would bring in a second Test base.
class AnacrusisRows : public Anacrusis, public testing::WithParamInterface<AnacrusisRow> {};

TEST_P(AnacrusisRows, measures_the_lead_in_after_the_start_offset) {
  const AnacrusisRow row = GetParam();
  item.take.playRate = row.playRate;
  // The offset is passed in and not stored in the take, so the functions must use their argument.
  // The item and take variants have to agree.
  EXPECT_DOUBLE_EQ(row.sourceSeconds, getItemAnacrusisSourceLength(handle, row.startOffset));
  EXPECT_DOUBLE_EQ(row.sourceSeconds, getTakeAnacrusisSourceLength(FakeReaper::handle(item.take), row.startOffset));
  EXPECT_DOUBLE_EQ(row.projectSeconds, getItemAnacrusisLength(handle, row.startOffset));
  EXPECT_DOUBLE_EQ(row.projectSeconds, getAnacrusisLength(FakeReaper::handle(item.take), row.startOffset));
  EXPECT_DOUBLE_EQ(row.beats, getAnacrusisBeats(handle, row.startOffset));
  EXPECT_EQ(row.wholeBeats, getAnacrusisWholeBeats(handle, row.startOffset));
}

// Offset 5 wraps to 1 in the four-second source, which leaves 3 s or six beats; offset -1 wraps to
// 3 and leaves 1 s. At rate 2 one source second lasts half a project second, which is one beat.
// Whole beats are cut off, not rounded: 2.5 gives 2.
INSTANTIATE_TEST_SUITE_P(Offsets, AnacrusisRows,
                         testing::Values(AnacrusisRow{0.0, 1.0, 0.0, 0.0, 0.0, 0},  // offset 0: no lead-in at all
                                         AnacrusisRow{3.0, 1.0, 1.0, 1.0, 2.0, 2},
                                         AnacrusisRow{2.75, 1.0, 1.25, 1.25, 2.5, 2},
                                         AnacrusisRow{3.0, 2.0, 1.0, 0.5, 1.0, 1},
                                         AnacrusisRow{4.0, 1.0, 0.0, 0.0, 0.0, 0},  // a whole pass wraps to 0
                                         AnacrusisRow{5.0, 1.0, 3.0, 3.0, 6.0, 6},  // past the end wraps
                                         AnacrusisRow{-1.0, 1.0, 1.0, 1.0, 2.0, 2}),
                         gridlark::cases::ByPrintedCase());

TEST_F(Anacrusis, is_valid_while_shorter_than_a_measure) {
  // A 4/4 measure lasts 2 s here. Offset 2.01 leaves 1.99 s and is valid, while 2.0 leaves exactly
  // one measure and is not. No lead-in at all counts as valid.
  for (const auto& [offset, valid] : {std::pair{0.0, true}, std::pair{3.0, true}, std::pair{2.01, true},
                                      std::pair{2.0, false}, std::pair{0.5, false}}) {
    item.take.startOffset = offset;
    EXPECT_EQ(valid, itemHasValidAnacrusis(handle)) << "offset " << offset;
  }
}

TEST_F(Anacrusis, setting_beats_moves_the_start_offset) {
  EXPECT_DOUBLE_EQ(3.0, setAnacrusisBeats(handle, 2));
  EXPECT_DOUBLE_EQ(3.0, item.take.startOffset);
  // No beats gives offset 0, not the source's end at 4, although both mean the same place in a
  // loop.
  EXPECT_DOUBLE_EQ(0.0, setAnacrusisBeats(handle, 0));
  EXPECT_DOUBLE_EQ(0.0, item.take.startOffset);

  item.take.playRate = 2.0;
  // At rate 2, two beats take 1 s of the project but 2 s of source, so the offset is 4 - 2 = 2.
  EXPECT_DOUBLE_EQ(2.0, setAnacrusisBeats(handle, 2));

  // This length is already in source seconds, so the play rate plays no part: 4 - 1.5 = 2.5.
  setAnacrusisSourceLength(handle, 1.5);
  EXPECT_DOUBLE_EQ(2.5, item.take.startOffset);
}

TEST_F(Anacrusis, setting_more_than_the_source_wraps_and_an_empty_source_keeps_offset_zero) {
  EXPECT_DOUBLE_EQ(3.0, setAnacrusisBeats(handle, 10));  // five seconds of a four-second source
  // With length 0 there is nothing to wrap around, and a remainder by zero would give NaN. The
  // offset was 3 before, so reading 0 below shows that it was really written.
  source.length = 0.0;
  EXPECT_DOUBLE_EQ(0.0, setAnacrusisBeats(handle, 2));
  EXPECT_DOUBLE_EQ(0.0, item.take.startOffset);
  EXPECT_DOUBLE_EQ(0.0, getItemAnacrusisLength(handle, 1.0));
}

TEST_F(Anacrusis, follows_the_tempo_and_signature_at_the_item) {
  // The marker lies before the item at 2 s, so its tempo and signature hold there. At the initial
  // 120 bpm the same two seconds would be four beats.
  reaper.timeMap.addMarker(1.0, 60.0, 3, 4);
  item.take.startOffset = 2.0;  // two seconds: two beats at 60 bpm
  EXPECT_DOUBLE_EQ(2.0, getAnacrusisBeats(handle, 2.0));
  EXPECT_TRUE(itemHasValidAnacrusis(handle));
  item.take.startOffset = 1.0;  // three beats: a whole 3/4 measure
  EXPECT_FALSE(itemHasValidAnacrusis(handle));
}

}  // namespace
}  // namespace gridlark
