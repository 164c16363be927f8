/*
 * Pins down three small value types: how a MIDI message is read and built, how a byte chunk stores
 * values and refuses bad reads, and how a popup menu orders and numbers its items. The MIDI status
 * and bad-length checks are parameterised, and the label in each case struct also serves as its
 * printed form. The chunk tests pass the position returned by one read to the next, with -1 as the
 * sign of failure. The tests share no state, so they can run in any order.
 */
#include "kit/ByteChunk.h"
#include "kit/IMidiMsg.h"
#include "kit/IPopupMenu.h"
#include "tests/CaseName.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// --- MIDI messages.

struct MidiCase {
  const char* what;
  uint8_t status, data1, data2;
  // The kind is the status byte's upper half, so 0x92 gives 9, and it is 0 for anything but a
  // channel message. A note or velocity of -1 means that this kind of message has none.
  int kind, note, velocity;
};

// GoogleTest finds PrintTo through argument-dependent lookup, so it has to stay in the namespace
// of its case type.
void PrintTo(const MidiCase& c, std::ostream* os) { *os << c.what; }

class MidiMessageFields : public testing::TestWithParam<MidiCase> {};

TEST_P(MidiMessageFields, KindNoteAndVelocityDependOnTheStatus) {
  const MidiCase& c = GetParam();
  const IMidiMsg msg(0, c.status, c.data1, c.data2);
  EXPECT_EQ(msg.StatusMsg(), c.kind) << c.what;
  EXPECT_EQ(msg.NoteNumber(), c.note) << c.what;
  EXPECT_EQ(msg.Velocity(), c.velocity) << c.what;
}

// The last two cases share kind 0 for different reasons: 0xF8 is a system message, and 0x45 lacks
// the top bit that marks a status byte. Poly aftertouch has a note but no velocity, although its
// second data byte is 7.
INSTANTIATE_TEST_SUITE_P(Cases, MidiMessageFields,
                         testing::Values(MidiCase{"note on ch 3", 0x92, 60, 100, 9, 60, 100},
                                         MidiCase{"note off", 0x80, 61, 5, 8, 61, 5},
                                         MidiCase{"poly aftertouch", 0xA0, 62, 7, 10, 62, -1},
                                         MidiCase{"control change", 0xB5, 7, 64, 11, -1, -1},
                                         MidiCase{"pitch wheel", 0xE0, 0, 64, 14, -1, -1},
                                         MidiCase{"clock", 0xF8, 0, 0, 0, -1, -1},
                                         MidiCase{"data byte", 0x45, 0, 0, 0, -1, -1}),
                         gridlark::cases::ByPrintedCase());

TEST(IMidiMsg, BuildersMakeChannelMessages) {
  IMidiMsg msg;
  // The arguments are note, velocity, offset and channel. Channels count from 0, so channel 3
  // gives 0x90 + 3 = 0x93.
  msg.MakeNoteOnMsg(60, 90, 12, 3);
  EXPECT_EQ(msg, IMidiMsg(12, 0x93, 60, 90));
  // There is no velocity argument here: the 7 is the offset, and the velocity is set to 0.
  msg.MakeNoteOffMsg(60, 7, 3);
  EXPECT_EQ(msg, IMidiMsg(7, 0x83, 60, 0));
  EXPECT_EQ(msg.Velocity(), 0);
  msg.MakeControlChangeMsg(7, 1.0, 0);
  EXPECT_EQ(msg, IMidiMsg(0, 0xB0, 7, 127));
  // 0.5 * 127 is 63.5, which is cut to 63 and not rounded up.
  msg.MakeControlChangeMsg(7, 0.5, 15);
  EXPECT_EQ(msg, IMidiMsg(0, 0xBF, 7, 63));
}

TEST(IMidiMsg, BuildersKeepChannelsAndValuesFromChangingTheMessageKind) {
  IMidiMsg msg;
  msg.MakeNoteOnMsg(60, 90, 0, 0x13);  // channel 19 masks to 3
  EXPECT_EQ(msg.status, 0x93);
  // The low four bits of -1 are 15, so the status is 0x80 + 15 = 0x8F and remains a note-off.
  msg.MakeNoteOffMsg(60, 0, -1);
  EXPECT_EQ(msg.status, 0x8F);
  // Channel 16 masks to 0; unmasked it would carry into the upper half and change the kind. The
  // value 3.0 stops at 127, the most a data byte may hold.
  msg.MakeControlChangeMsg(1, 3.0, 16);
  EXPECT_EQ(msg.status, 0xB0);
  EXPECT_EQ(msg.data2, 127);
  msg.MakeControlChangeMsg(1, -2.0, 0);
  EXPECT_EQ(msg.data2, 0);
}

// --- Byte chunks.

TEST(ByteChunk, ValuesAndStringsRoundTripInOrder) {
  ByteChunk chunk;
  chunk.Put(int32_t{-5});
  chunk.Put(2.5);
  chunk.PutStr("abc");
  // PutStr answers the chunk's new size. "abc" takes 4 + 3 bytes, and the empty text still takes
  // the 4 bytes of its length, which makes 23 in all.
  EXPECT_EQ(chunk.PutStr(""), 4 + 8 + 7 + 4);

  int32_t i = 0;
  double d = 0;
  std::string s = "previous";
  int pos = chunk.Get(&i, 0);
  pos = chunk.Get(&d, pos);
  pos = chunk.GetStr(s, pos);
  EXPECT_EQ(i, -5);
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(s, "abc");
  EXPECT_EQ(pos, 19);
  pos = chunk.GetStr(s, pos);
  EXPECT_EQ(s, "abc");  // an empty stored text leaves the text as it was
  EXPECT_EQ(pos, chunk.Size());
  EXPECT_EQ(chunk.GetStr(s, pos), -1);
}

TEST(ByteChunk, StringsAreALengthAndTheBytesWithoutTerminator) {
  ByteChunk chunk;
  chunk.PutStr("hi");
  ASSERT_EQ(chunk.Size(), 6);
  // The length is a 32-bit number with its lowest byte first, so this layout also fixes the byte
  // order of stored chunks.
  const uint8_t expected[] = {2, 0, 0, 0, 'h', 'i'};
  EXPECT_EQ(std::memcmp(chunk.GetBytes(), expected, sizeof(expected)), 0);
}

TEST(ByteChunk, ReadsPastTheEndOrAtBadPositionsFailWithoutTouchingTheValue) {
  ByteChunk chunk;
  chunk.Put(int32_t{7});
  double d = 1.5;
  int32_t i = 3;
  // The double needs eight bytes and only four are there.
  EXPECT_EQ(chunk.Get(&d, 0), -1);
  EXPECT_EQ(chunk.Get(&i, -4), -1);
  // From position 1 only three of the four bytes needed are left, and position 4 is already the
  // end.
  EXPECT_EQ(chunk.Get(&i, 1), -1);
  EXPECT_EQ(chunk.Get(&i, 4), -1);
  std::string text = "kept";
  // Two bytes are left here, too few for even the length field.
  EXPECT_EQ(chunk.GetStr(text, 2), -1);
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(text, "kept");
}

// A stored text whose length field and content disagree: the length is written by hand and
// bytesAfter filler bytes follow it.
struct BadLengthCase {
  const char* what;
  int32_t storedLength;
  int bytesAfter;
};

void PrintTo(const BadLengthCase& c, std::ostream* os) { *os << c.what; }

class ByteChunkBadLength : public testing::TestWithParam<BadLengthCase> {};

TEST_P(ByteChunkBadLength, StringWithALengthThatDoesNotFitFails) {
  const BadLengthCase& c = GetParam();
  ByteChunk chunk;
  chunk.Put(c.storedLength);
  for (int n = 0; n < c.bytesAfter; ++n) chunk.Put(uint8_t{'x'});
  std::string text = "kept";
  EXPECT_EQ(chunk.GetStr(text, 0), -1) << c.what;
  EXPECT_EQ(text, "kept") << c.what;
}

// The huge length is the largest 32-bit int, so adding it to the position 4 would overflow; it has
// to be compared with the bytes that are left. The negative one has 16 bytes behind it, so it must
// be refused for its sign and not for lack of data.
INSTANTIATE_TEST_SUITE_P(Cases, ByteChunkBadLength,
                         testing::Values(BadLengthCase{"one byte of three", 3, 1},
                                         BadLengthCase{"negative", -8, 16},
                                         BadLengthCase{"huge", 0x7FFFFFFF, 4}),
                         gridlark::cases::ByPrintedCase());

TEST(ByteChunk, ResizeKeepsTheFirstBytes) {
  ByteChunk chunk;
  chunk.PutStr("abcdef");
  // Six bytes hold the four of the length and the first two letters, so offset 5 is 'b'.
  chunk.Resize(6);
  EXPECT_EQ(chunk.Size(), 6);
  EXPECT_EQ(chunk.GetBytes()[5], 'b');
  chunk.Resize(0);
  EXPECT_EQ(chunk.GetBytes(), nullptr);
}

// --- Popup menus.

TEST(IPopupMenu, ItemsInsertAtAClampedIndexAndSeparatorsHaveNoText) {
  IPopupMenu menu;
  menu.AddItem("a");
  menu.AddItem("b");
  // Index 10 is past the end and appends, while -7 goes to the front. The items are then first, a,
  // b, c, and the separator at 1 pushes a, b and c back by one.
  menu.AddItem("c", 10);
  menu.AddItem("first", -7);
  menu.AddSeparator(1);
  ASSERT_EQ(menu.GetNItems(), 5);
  EXPECT_STREQ(menu.GetItemText(0), "first");
  EXPECT_TRUE(menu.GetItem(1)->GetIsSeparator());
  EXPECT_STREQ(menu.GetItemText(1), "");
  EXPECT_STREQ(menu.GetItemText(4), "c");
  EXPECT_EQ(menu.GetItem(5), nullptr);
  EXPECT_EQ(menu.GetChosenItemIdx(), -1);
}

TEST(IPopupMenu, CheckingAndNumbering) {
  // Declared before the menu so that it is destroyed after it, as the menu's item keeps a pointer
  // to it.
  IPopupMenu submenu;
  IPopupMenu menu;
  IPopupMenuItem* item = menu.AddItem("Loop");
  item->SetChecked(true);
  EXPECT_EQ(item->GetFlags(), IPopupMenuItem::kChecked);
  item->SetChecked(false);
  EXPECT_FALSE(item->GetChecked());
  menu.AddItem("More", &submenu);
  EXPECT_EQ(menu.GetItem(1)->GetSubmenu(), &submenu);

  // The numbers shown count from 1, so the item at index 1 is "02".
  menu.SetPrefix(IPopupMenu::kTwoDigits);
  EXPECT_EQ(menu.GetDisplayedText(1), "02: More");
  menu.SetPrefix(IPopupMenu::kThreeDigits);
  EXPECT_EQ(menu.GetDisplayedText(0), "001: Loop");
}
