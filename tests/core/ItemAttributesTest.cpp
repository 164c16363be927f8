/*
 * Drives the item and section-display functions through fake REAPER objects. A FakeReaper is built
 * before the other fakes, then items, tracks and sources are set up by assigning their fields, and
 * the code under test sees the item through the handle from FakeReaper::handle. Getters are
 * checked against fields set beforehand, setters by reading the fake's fields back.
 */
#include "core/ItemAttributes.h"

#include <gtest/gtest.h>

#include "core/SectionDisplay.h"
#include "tests/CaseName.h"
#include "tests/core/FakeReaper.h"

namespace gridlark {
namespace {

using test::FakeReaper;

TEST(ItemAttributes, snap_offset_shifts_position_and_length) {
  FakeReaper reaper;
  test::FakeItem item;
  item.position = 2.0;
  item.length = 3.0;
  item.snapOffset = 0.5;
  MediaItem* handle = FakeReaper::handle(item);
  // The snap offset moves the position later and shortens the length: 2.0 + 0.5 and 3.0 - 0.5 both
  // give 2.5.
  EXPECT_EQ(2.5, getItemSnapPosition(handle));
  EXPECT_EQ(2.5, getItemLengthAfterSnapOffset(handle));
  // The setter adds the offset back before storing, so 1.0 after the snap point becomes a full
  // length of 1.5.
  setItemLengthAfterSnapOffset(handle, 1.0);
  EXPECT_EQ(1.5, item.length);
  setItemLength(handle, 4.0);
  EXPECT_EQ(4.0, getItemLength(handle));
  setItemPosition(handle, 6.0);
  EXPECT_EQ(6.0, getItemPosition(handle));
  EXPECT_TRUE(item.lastPositionRefreshedUi);
}

struct TimebaseRow {
  double itemMode;
  double trackMode;
  bool hasTrack;
  bool beats;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of TimebaseRow.
void PrintTo(const TimebaseRow& row, std::ostream* os) {
  *os << "item " << row.itemMode;
  if (row.hasTrack) {
    *os << " track " << row.trackMode;
  } else {
    *os << " no track";
  }
}

class BeatTimebase : public testing::TestWithParam<TimebaseRow> {};

TEST_P(BeatTimebase, comes_from_the_item_or_the_track_it_follows) {
  const TimebaseRow row = GetParam();
  FakeReaper reaper;
  test::FakeTrack track{"", 1.0, row.trackMode};
  test::FakeItem item;
  item.beatAttachMode = row.itemMode;
  // Without a track the item's pointer is null and the row's trackMode has no influence.
  item.track = row.hasTrack ? &track : nullptr;
  EXPECT_EQ(row.beats, hasBeatTimebase(FakeReaper::handle(item)));
}

// Item mode 1 means beats whatever the track says, and 0 and 2 do not. Mode -1 defers to the
// track, where 1 and -1 both give beats; with no track to follow the answer is false.
INSTANTIATE_TEST_SUITE_P(Modes, BeatTimebase,
                         testing::Values(TimebaseRow{1.0, 0.0, true, true}, TimebaseRow{0.0, 1.0, true, false},
                                         TimebaseRow{2.0, 1.0, true, false}, TimebaseRow{-1.0, 1.0, true, true},
                                         TimebaseRow{-1.0, -1.0, true, true}, TimebaseRow{-1.0, 0.0, true, false},
                                         TimebaseRow{-1.0, 2.0, true, false}, TimebaseRow{-1.0, 1.0, false, false},
                                         TimebaseRow{255.0, 1.0, true, true},    // narrowed to -1
                                         TimebaseRow{257.0, 0.0, true, true}),  // narrowed to 1
                         gridlark::cases::ByPrintedCase());

TEST(ItemTimebase, writes_follow_track_when_the_track_gives_the_same) {
  struct Row {
    int8_t mode;
    double trackMode;
    double written;
  };
  FakeReaper reaper;
  // A requested mode that matches the track is stored as -1. A track at -1 counts as beats, so 1
  // on it also becomes -1, while 0 on it is stored as 0.
  for (const Row row : {Row{1, 1.0, -1.0}, Row{1, -1.0, -1.0}, Row{0, 1.0, 0.0}, Row{2, 2.0, -1.0}, Row{0, -1.0, 0.0},
                        Row{2, 0.0, 2.0}}) {
    test::FakeTrack track{"", 1.0, row.trackMode};
    test::FakeItem item;
    item.track = &track;
    setItemTimebase(FakeReaper::handle(item), row.mode);
    EXPECT_EQ(row.written, item.beatAttachMode) << int(row.mode) << " on track " << row.trackMode;
  }
}

// A three-second section starting at 2 s of an eight-second source, at 120 bpm.
class SectionDisplay : public testing::Test {
 protected:
  FakeReaper reaper;
  test::FakeSource parent{8.0};
  test::FakeSectionSource section{&parent, 2.0, 3.0};
  test::FakeItem item;
  // Built from item, so it must stay declared below it.
  MediaItem* handle = FakeReaper::handle(item);

  void SetUp() override {
    item.take.source = &section;
    item.beatAttachMode = 0.0;
  }
};

TEST_F(SectionDisplay, shows_milliseconds_for_time_timebase) {
  EXPECT_EQ(3000, getSectionLengthDisplayValue(handle));
  EXPECT_EQ(8000, getSectionLengthMaxDisplayValue(handle));
  EXPECT_EQ(2000, getSectionStartDisplayValue(handle));
  EXPECT_EQ(0, getSectionStartMinDisplayValue(handle));
  EXPECT_EQ(8000, getSectionStartMaxDisplayValue(handle));
}

TEST_F(SectionDisplay, shows_beats_counted_from_one_for_beat_timebase) {
  // At 120 bpm a beat lasts 0.5 s, so 3 s is 6 beats and 8 s is 16. Positions count from one: 2 s
  // is 4 beats in and shows as 5, and the end of the source shows as 17.
  item.beatAttachMode = 1.0;
  EXPECT_EQ(6, getSectionLengthDisplayValue(handle));
  EXPECT_EQ(16, getSectionLengthMaxDisplayValue(handle));
  EXPECT_EQ(5, getSectionStartDisplayValue(handle));
  EXPECT_EQ(1, getSectionStartMinDisplayValue(handle));
  EXPECT_EQ(17, getSectionStartMaxDisplayValue(handle));
}

TEST_F(SectionDisplay, rounds_halves_away_from_zero_and_shows_a_plain_source_from_its_start) {
  // 2.5 ms shows as 3; rounding halves to even would give 2.
  section.length = 0.0025;
  EXPECT_EQ(3, getSectionLengthDisplayValue(handle));
  item.take.source = &parent;
  EXPECT_EQ(0, getSectionStartDisplayValue(handle));
  EXPECT_EQ(0, getSectionLengthDisplayValue(nullptr));
  EXPECT_EQ(0, getSectionStartMaxDisplayValue(nullptr));
}

}  // namespace
}  // namespace gridlark
