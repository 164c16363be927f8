/*
 * Pins down how takes and items are measured through their sources. A section is recognised by its
 * type name and can be swapped for its parent; the chosen source's length, divided by the play
 * rate, gives a duration, and a project position is scaled, offset and wrapped to land inside the
 * source. The fixture covers sections, while the later tests build plain takes of their own, first
 * with ordinary numbers and then with lengths, rates and offsets that can't be computed with.
 */
#include "core/ReaperSources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/CaseName.h"
#include "tests/core/FakeReaper.h"

namespace gridlark {
namespace {

using test::FakeItem;
using test::FakeReaper;
using test::FakeSectionSource;
using test::FakeSource;

// The parent is 8 long; the section starts at 2 and lasts 3. The fakes refer to each other by raw
// pointer, so parent is declared ahead of section, which takes its address.
class SourcesWithSection : public testing::Test {
 protected:
  FakeReaper reaper;
  FakeSource parent{8.0};
  FakeSectionSource section{&parent, 2.0, 3.0};
  FakeItem item;

  void SetUp() override {
    item.take.source = &section;
    item.take.playRate = 2.0;
  }
};

// A REAPER without GetMediaSourceParent and PCM_Source_GetSectionInfo: the
// section is never read by a guessed layout, not even where such a REAPER
// kept the offset (byte 16) and the parent (byte 32). It measures as a
// source of its own, from 0, and its length is its own.
TEST(OlderReaperSections, are_not_read_through_a_private_layout) {
  FakeReaper reaper;
  FakeSource parent{8.0};
  // With 8-byte pointers the vtable pointer fills bytes 0 to 7, so unread0 puts startOffset at 16
  // and unread1 puts parent at 32. Code reading those bytes would return 2.0 and &parent, and the
  // expectations below would fail.
  struct OlderSection : test::TrivialSource {
    void* unread0 = nullptr;
    double startOffset = 2.0;
    void* unread1 = nullptr;
    PCM_source* parent = nullptr;
    PCM_source* Duplicate() override { return nullptr; }
    const char* GetType() override { return "SECTION"; }
    double GetLength() override { return 3.0; }
  } older;
  older.parent = &parent;
  GetMediaSourceParent = nullptr;
  PCM_Source_GetSectionInfo = nullptr;
  EXPECT_EQ(&older, unwrapSectionSource(&older));
  EXPECT_EQ(0.0, getSectionStartOffset(&older));
  EXPECT_EQ(3.0, getSourceLength(&older, true));
}

TEST_F(SourcesWithSection, unwraps_a_section_to_its_parent_and_nothing_else) {
  EXPECT_TRUE(isSectionSource(&section));
  EXPECT_EQ(&parent, unwrapSectionSource(&section));
  EXPECT_EQ(&parent, unwrapSectionSource(&parent));
  EXPECT_EQ(nullptr, unwrapSectionSource(nullptr));
  EXPECT_TRUE(itemHasSectionSource(FakeReaper::handle(item)));
  EXPECT_TRUE(takeHasSectionSource(FakeReaper::handle(item.take)));

  // A section without a parent comes back as itself rather than as null, so the caller still has a
  // source to measure.
  FakeSectionSource orphan{nullptr, 1.0, 2.0};
  EXPECT_EQ(&orphan, unwrapSectionSource(&orphan));
}

TEST_F(SourcesWithSection, measures_the_section_or_its_parent) {
  MediaItem* handle = FakeReaper::handle(item);
  // The flag picks the source: false measures the section (3), true its parent (8).
  EXPECT_EQ(3.0, getItemSourceLength(handle, false));
  EXPECT_EQ(8.0, getItemSourceLength(handle, true));
  EXPECT_EQ(3.0, getTakeSourceLength(FakeReaper::handle(item.take), false));
  // Durations also divide by the play rate of 2: 3 / 2 = 1.5 for the section and 8 / 2 = 4 for the
  // parent.
  EXPECT_EQ(1.5, getItemSourceDuration(handle, false));
  EXPECT_EQ(4.0, getTakeSourceDuration(FakeReaper::handle(item.take), true));
  EXPECT_EQ(2.0, getSectionStartOffset(&section));
  EXPECT_EQ(0.0, getSectionStartOffset(&parent));
}

TEST(SectionType, is_recognised_by_the_whole_type_name_only) {
  struct Row {
    const char* type;
    bool section;
  };
  // The longer and the shorter name catch a comparison that stops at a prefix, the lower-case one
  // a comparison that ignores case.
  for (const Row row : {Row{"SECTION", true}, Row{"SECTIONS", false}, Row{"SECT", false}, Row{"section", false},
                        Row{"", false}, Row{nullptr, false}}) {
    FakeSource source{1.0, row.type};
    EXPECT_EQ(row.section, isSectionSource(&source)) << (row.type ? row.type : "null");
  }
}

TEST(SourcePosition, wraps_the_played_position_into_the_source_and_the_pass) {
  FakeReaper reaper;
  FakeSource source{4.0};
  test::FakeTake take{2.0, 1.0, &source};
  MediaItem_Take* handle = FakeReaper::handle(take);
  // Source position is offset + time * rate, wrapped at the length of 4: 1 + 0.5 * 2 = 2, and 1 +
  // 2 * 2 = 5 wraps to 1.
  EXPECT_DOUBLE_EQ(2.0, getSourcePosition(handle, 0.5));
  EXPECT_DOUBLE_EQ(1.0, getSourcePosition(handle, 2.0));
  // The cycle position is the same point in project time, so it is divided by the rate: 2 / 2 = 1.
  // At 1.75 the source position is 4.5, wrapped to 0.5, which gives 0.25.
  EXPECT_DOUBLE_EQ(1.0, getCyclePosition(handle, 0.5));
  EXPECT_DOUBLE_EQ(0.25, getCyclePosition(handle, 1.75));

  // A negative offset wraps upwards: -1 becomes 3, where a bare fmod would leave -1.
  take.startOffset = -1.0;
  EXPECT_DOUBLE_EQ(3.0, getSourcePosition(handle, 0.0));
  EXPECT_DOUBLE_EQ(1.5, getCyclePosition(handle, 0.0));
}

struct DegenerateTake {
  const char* what;
  double sourceLength;
  double playRate;
  double startOffset;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// struct.
void PrintTo(const DegenerateTake& c, std::ostream* os) { *os << c.what; }

class DegenerateTakes : public testing::TestWithParam<DegenerateTake> {};

TEST_P(DegenerateTakes, never_divide_by_zero) {
  const DegenerateTake row = GetParam();
  FakeReaper reaper;
  FakeSource source{row.sourceLength};
  test::FakeTake take{row.playRate, row.startOffset, &source};
  MediaItem_Take* handle = FakeReaper::handle(take);
  // Infinity and NaN both fail isfinite: 4 / 0 would give the first, a remainder by a zero length
  // the second.
  for (double value : {getTakeSourceDuration(handle, false), getSourcePosition(handle, 3.0),
                       getCyclePosition(handle, 3.0), getTakeSourceLength(handle, true)}) {
    EXPECT_TRUE(std::isfinite(value)) << row.what;
    EXPECT_GE(value, 0.0) << row.what;
  }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Guards, DegenerateTakes,
                         testing::Values(DegenerateTake{"empty source", 0.0, 1.0, 0.5},
                                         DegenerateTake{"negative length", -2.0, 1.0, 0.0},
                                         DegenerateTake{"length not a number", kNaN, 1.0, 0.0},
                                         DegenerateTake{"zero play rate", 4.0, 0.0, 1.0},
                                         DegenerateTake{"negative play rate", 4.0, -1.0, 1.0},
                                         DegenerateTake{"offset not a number", 4.0, 1.0, kNaN}),
                         gridlark::cases::ByPrintedCase());

TEST(DegenerateTakes, a_take_without_source_or_an_item_without_take_has_nothing_to_measure) {
  FakeReaper reaper;
  test::FakeTake take;
  EXPECT_EQ(0.0, getTakeSourceDuration(FakeReaper::handle(take), true));
  EXPECT_EQ(0.0, getItemSourceDuration(nullptr, true));
  EXPECT_EQ(nullptr, getItemSource(nullptr));
  EXPECT_FALSE(itemHasSectionSource(nullptr));
}

}  // namespace
}  // namespace gridlark
