/*
 * Exercises small helpers for names, GUIDs, colours, mouse modifiers, timing modes and sample
 * times, largely through tables of inputs and expected results. Tests whose helpers call REAPER
 * create a FakeReaper first, which redirects the API pointers until the end of that test. They
 * then set its public members as REAPER's answers, or read them to see what a helper did. The
 * templated helpers are tried with small local types, which shows what members they need.
 */
#include <gtest/gtest.h>

#include "common/MidiNoteName.h"
#include "core/Guids.h"
#include "core/MainWindowMessageBox.h"
#include "core/MouseModifiers.h"
#include "core/ParseInt.h"
#include "core/ReaperColor.h"
#include "core/SamplePrecision.h"
#include "core/TimingModes.h"
#include "core/TrackHelpers.h"
#include "tests/core/FakeReaper.h"

namespace gridlark {
namespace {

using test::FakeReaper;

TEST(MidiNoteName, names_notes_with_sharps_and_octaves_from_minus_one) {
  // The octave is note / 12 - 1: 60 gives 4, and 127 is 10 * 12 + 7, thus G in octave 9. Notes
  // outside 0 to 127 give a dash.
  for (const auto& [note, name] :
       {std::pair{0, "C-1"}, std::pair{1, "C#-1"}, std::pair{11, "B-1"}, std::pair{12, "C0"}, std::pair{60, "C4"},
        std::pair{70, "A#4"}, std::pair{127, "G9"}, std::pair{128, "-"}, std::pair{-1, "-"}}) {
    EXPECT_EQ(name, getMidiNoteName(note)) << note;
  }
}

TEST(TrackDisplayName, is_the_name_or_the_track_number) {
  FakeReaper reaper;
  test::FakeTrack named{"Bass", 2.0};
  test::FakeTrack unnamed{"", 3.0};
  // REAPER numbers the master track -1, and the fallback name shows that number as it is.
  test::FakeTrack master{"", -1.0};
  EXPECT_EQ("Bass", getTrackDisplayName(FakeReaper::handle(named)));
  EXPECT_EQ("Track 3", getTrackDisplayName(FakeReaper::handle(unnamed)));
  EXPECT_EQ("Track -1", getTrackDisplayName(FakeReaper::handle(master)));
  EXPECT_EQ("", getTrackDisplayName(nullptr));
  EXPECT_EQ(2, getTrackNumber(FakeReaper::handle(named)));

  showTrackFxChain(FakeReaper::handle(named));
  // FakeReaper records only effect 0 with flag 1, so the entry also proves the arguments of the
  // call.
  EXPECT_EQ(std::vector<MediaTrack*>{FakeReaper::handle(named)}, reaper.fxChainsShown);
}

TEST(ParseIntOrMinusOne, reads_the_leading_number) {
  // Leading blanks and a sign are accepted and text after the number is ignored. A number beyond
  // the int range gives -1 and is not cut to fit, while the largest int still passes. The text
  // "-1" would look the same as a failure.
  for (const auto& [text, value] :
       {std::pair{"42", 42}, std::pair{"  7 beats", 7}, std::pair{"-5", -5}, std::pair{"+3", 3}, std::pair{"x1", -1},
        std::pair{"", -1}, std::pair{"99999999999", -1}, std::pair{"2147483647", 2147483647}}) {
    EXPECT_EQ(value, parseIntOrMinusOne(text)) << '"' << text << '"';
  }
}

TEST(Guids, compare_all_sixteen_bytes) {
  GUID a{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  GUID b = a;
  EXPECT_TRUE(guidsEqual(&a, &b));
  // The very last byte is changed, so a comparison that stopped early would wrongly call the two
  // equal.
  b.Data4[7] = 12;
  EXPECT_FALSE(guidsEqual(&a, &b));
  EXPECT_FALSE(guidsEqual(&a, nullptr));
  // Two null pointers count as equal, and isNullGuid treats a null pointer like sixteen zero
  // bytes.
  EXPECT_TRUE(guidsEqual(nullptr, nullptr));

  GUID zero{};
  EXPECT_TRUE(isNullGuid(&zero));
  EXPECT_TRUE(isNullGuid(nullptr));
  zero.Data4[7] = 1;
  EXPECT_FALSE(isNullGuid(&zero));
}

TEST(Guids, text_with_braces_is_written_and_read_as_reaper_writes_it) {
  // The fourth text group comes from the first two bytes of Data4, C0 and 01, and the last group
  // from the other six. Leading zeros must be kept, as in 0A0B.
  const GUID guid{0x0123ABCD, 0x45EF, 0x0A0B, {0xC0, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xFE}};
  const std::string text = guidTextWithBraces(guid);
  EXPECT_EQ(text, "{0123ABCD-45EF-0A0B-C001-23456789ABFE}");
  GUID read{};
  ASSERT_TRUE(readGuidTextWithBraces(text, &read));
  EXPECT_TRUE(guidsEqual(&read, &guid));
  ASSERT_TRUE(readGuidTextWithBraces("{0123abcd-45ef-0a0b-c001-23456789abfe}", &read));
  EXPECT_TRUE(guidsEqual(&read, &guid));
  // Any other form is left to REAPER, and the GUID is not touched.
  for (const char* other : {"0123ABCD-45EF-0A0B-C001-23456789ABFE", "{0123ABCD-45EF-0A0B-C001-23456789ABF}",
                            "{0123ABCD-45EF-0A0B-C00123456789ABFE0}", "{0123ABCD-45EF-0A0B-C001-23456789ABFG}",
                            " {0123ABCD-45EF-0A0B-C001-23456789ABFE}", ""}) {
    // Filled with sevens so that even a partial write before the refusal would show. The refused
    // forms are: no braces, one digit short, a hyphen missing at full length, a letter beyond F, a
    // leading blank, and empty text.
    GUID untouched{7, 7, 7, {7, 7, 7, 7, 7, 7, 7, 7}};
    const GUID before = untouched;
    EXPECT_FALSE(readGuidTextWithBraces(other, &untouched)) << other;
    EXPECT_TRUE(guidsEqual(&untouched, &before)) << other;
  }
}

TEST(Guids, regenerating_replaces_each_keyed_guid_and_nothing_else) {
  FakeReaper reaper;
  // Three GUIDs for four places: they are used in the order of the text, and the fourth place gets
  // the zero GUID that FakeReaper gives once its list is empty.
  reaper.guids = {GUID{0xA, 0, 0, {}}, GUID{0xB, 0, 0, {}}, GUID{0xC, 0, 0, {}}};
  std::string chunk =
      "<ITEM\n"
      "IGUID {11111111-1111-1111-1111-111111111111}\n"
      "GUID {22222222-2222-2222-2222-222222222222}\n"
      "<SOURCE MIDI\n"
      "GUID {33333333-3333-3333-3333-333333333333}\n"
      "GUID {broken\n"
      ">\n"
      ">\n";
  // The key also matches at the end of "IGUID", so that line takes the first GUID. The line
  // without a closing brace gets a complete GUID too and keeps its line break.
  regenerateChunkGuids(chunk, "GUID");
  EXPECT_EQ(
      "<ITEM\n"
      "IGUID {0000000A-0000-0000-0000-000000000000}\n"
      "GUID {0000000B-0000-0000-0000-000000000000}\n"
      "<SOURCE MIDI\n"
      "GUID {0000000C-0000-0000-0000-000000000000}\n"
      "GUID {00000000-0000-0000-0000-000000000000}\n"
      ">\n"
      ">\n",
      chunk);
}

TEST(ReaperColor, takes_red_from_the_low_byte) {
  struct Color {
    int A, R, G, B;
  };
  // From the low byte up, 0x12 is red, 0x34 green and 0x56 blue. The top byte 0x01 is not taken as
  // alpha, which is full at 255.
  const Color color = toIColor<Color>(0x01563412);
  EXPECT_EQ(255, color.A);
  EXPECT_EQ(0x12, color.R);
  EXPECT_EQ(0x34, color.G);
  EXPECT_EQ(0x56, color.B);
}

// The helpers take the modifier type as a template parameter and need just these five fields. The
// tests fill them by position, so their order must stay.
struct Mod {
  bool L, R, S, C, A;
};

TEST(MouseModifiers, item_copy_keys_come_from_reaper_or_default) {
  FakeReaper reaper;
  // All eight modifier texts are still empty here, so these are the defaults.
  const Mod copy = getItemCopyModifiers<Mod>();
  EXPECT_TRUE(modifierKeysEqual(copy, Mod{false, false, false, true, false}));
  const Mod pooled = getItemPooledCopyModifiers<Mod>();
  EXPECT_TRUE(modifierKeysEqual(pooled, Mod{false, false, true, true, true}));

  reaper.itemMouseModifiers[5] = "2";
  reaper.itemMouseModifiers[6] = "2";
  reaper.itemMouseModifiers[1] = "39 m";
  // Entries 5 and 6 hold the same text, and the lower number is the answer. The pooled lookup
  // answers 7, whose text is still empty.
  EXPECT_EQ(5, getItemCopyModifierFlags());
  EXPECT_EQ(7, getItemPooledCopyModifierFlags());
}

TEST(MouseModifiers, compare_keys_and_ignore_buttons) {
  const Mod made = makeMouseMod<Mod>(kReaperShift | kReaperAlt);
  EXPECT_FALSE(made.L || made.R || made.C);
  EXPECT_TRUE(made.S && made.A);
  // The first two fields differ from made without effect; in the next line the fourth alone makes
  // the keys unequal.
  EXPECT_TRUE(modifierKeysEqual(made, Mod{true, true, true, false, true}));
  EXPECT_FALSE(modifierKeysEqual(made, Mod{false, false, true, true, true}));
}

TEST(TimingModes, convert_between_numberings) {
  struct Row {
    int (*convert)(int);
    int from, to;
  };
  // The numberings are not a plain shift: for play stop 0 stays 0 while 1 becomes 2 and 3 becomes
  // 4. Two inputs may share a result, as 4 and 5 both give 4, and the unknown value 9 gives 2.
  for (const Row row : {Row{playStopTimeFromPlayStartTime, 0, 0}, Row{playStopTimeFromPlayStartTime, 1, 2},
                        Row{playStopTimeFromPlayStartTime, 3, 4}, Row{recordStartTimeFromPlayStartTime, 2, 2},
                        Row{recordStopTimeFromRecordStartTime, 1, 2}, Row{recordStopTimeFromRecordStartTime, 3, 4},
                        Row{recordStopTimeFromPlayStopTime, 4, 4}, Row{recordStopTimeFromPlayStopTime, 5, 4},
                        Row{recordStopTimeFromPlayStopTime, 1, 1}, Row{playStopTimeFromPlayStartTime, 9, 2},
                        Row{recordStartTimeFromPlayStartTime, 0, 1}}) {
    EXPECT_EQ(row.to, row.convert(row.from)) << row.from;
  }
}

TEST(MessageBox, is_owned_by_reapers_main_window) {
  struct Gui {
    HWND owner = nullptr;
    std::string shown;
    int ShowMessageBox(HWND window, const char* text, const char* caption, int type) {
      owner = window;
      shown = std::string(caption) + ": " + text;
      // The result depends on the type, so the 6 expected below proves both that the type is
      // passed on and that the answer comes back.
      return type == 4 ? 6 : 1;
    }
  } gui;
  FakeReaper reaper;
  EXPECT_EQ(6, showMessageBoxOverMainWindow(gui, "Overwrite?", "Gridlark", 4));
  EXPECT_EQ(reaper.mainWindow, gui.owner);
  EXPECT_EQ("Gridlark: Overwrite?", gui.shown);
}

TEST(SamplePrecision, rounds_and_compares_at_one_sample) {
  FakeReaper reaper;  // 48 kHz
  // Offsets are fractions of one sample at 48 kHz: 0.4 rounds back to 1.0 and 0.6 goes up to the
  // next sample. Times 0.2 samples apart count as equal, 0.9 apart do not.
  EXPECT_DOUBLE_EQ(1.0, roundToSample(1.0 + 0.4 / 48000.0));
  EXPECT_DOUBLE_EQ(1.0 + 1.0 / 48000.0, roundToSample(1.0 + 0.6 / 48000.0));
  EXPECT_TRUE(timesEqualInSamples(1.0, 1.0 + 0.2 / 48000.0));
  EXPECT_FALSE(timesEqualInSamples(1.0, 1.0 + 0.9 / 48000.0));
}

}  // namespace
}  // namespace gridlark
