/*
 * Checks the value type that stands for a MIDI key, a status byte and a data byte. Keys are packed
 * into one number for storage and unpacked again, sorted into notes, controllers and others, named
 * for display and used in hash maps. The table covers these for chosen keys, and the single tests
 * cover the edges: numbers out of range, the round trip and hashing.
 */
#include "midi/MidiKey.h"

#include <gtest/gtest.h>

#include <unordered_map>
#include <unordered_set>

#include "kit/IMidiMsg.h"
#include "tests/CaseName.h"

namespace gridlark {
namespace {

// One key with all that is expected of it; a key of no kind shows "-" for both texts.
struct KeyRow {
  MidiKey key;
  int packed;
  int kind;
  const char* shortText;
  const char* description;
};

// Keys of no kind all share the description "-", so their packed number is printed to tell the
// cases apart.
void PrintTo(const KeyRow& row, std::ostream* os) {
  if (row.kind == MidiKey::kOther) {
    *os << "other " << row.packed;
  } else {
    *os << row.description;
  }
}

class MidiKeyRows : public testing::TestWithParam<KeyRow> {};

TEST_P(MidiKeyRows, packs_classifies_and_names_the_key) {
  const KeyRow row = GetParam();
  EXPECT_EQ(row.packed, row.key.toInt());
  EXPECT_EQ(row.key, MidiKey::fromInt(row.packed));
  EXPECT_EQ(row.kind, row.key.getKind());
  EXPECT_EQ(row.shortText, row.key.getShortText());
  EXPECT_EQ(row.description, row.key.getDescription());
}

// The packed number is status times 256 plus data: 144 times 256 plus 60 gives 36924. Notes are
// named with 60 as C4, which makes note 0 C-1. Data bytes above 127 still pack but are of no kind.
INSTANTIATE_TEST_SUITE_P(
    Keys, MidiKeyRows,
    testing::Values(KeyRow{MidiKey(0x90, 60), 36924, MidiKey::kNoteOn, "C4", "C4 on channel 1"},
                    KeyRow{MidiKey(0xB1, 7), 45319, MidiKey::kControlChange, "7", "CC7 on channel 2"},
                    KeyRow{MidiKey(0xBF, 127), 49023, MidiKey::kControlChange, "127", "CC127 on channel 16"},
                    KeyRow{MidiKey(0x9F, 0), 40704, MidiKey::kNoteOn, "C-1", "C-1 on channel 16"},
                    KeyRow{MidiKey(0x90, 128), 36992, MidiKey::kOther, "-", "-"},
                    KeyRow{MidiKey(0xB0, 200), 45256, MidiKey::kOther, "-", "-"},
                    KeyRow{MidiKey(0x80, 60), 32828, MidiKey::kOther, "-", "-"},
                    KeyRow{MidiKey(0xC0, 5), 49157, MidiKey::kOther, "-", "-"},
                    KeyRow{NO_MIDI_KEY, -1, MidiKey::kOther, "-", "-"}),
    gridlark::cases::ByPrintedCase());

// Other numbers lose what doesn't fit into two bytes: adding 65536 to 36924 gives the same key,
// and -2 keeps its low byte, 254.
TEST(MidiKey, only_minus_one_unpacks_to_no_key) {
  EXPECT_EQ(MidiKey(0, 254), MidiKey::fromInt(-2));
  EXPECT_EQ(MidiKey(255, 255), MidiKey::fromInt(65535));
  EXPECT_EQ(MidiKey(0x90, 60), MidiKey::fromInt(36924 + 65536));
}

TEST(MidiKey, every_byte_key_survives_packing) {
  for (int status = 0; status < 256; ++status) {
    // Steps of 17 run from 0 to exactly 255, so both ends are tried with each status.
    for (int data = 0; data < 256; data += 17) {
      const MidiKey key(status, data);
      ASSERT_EQ(key, MidiKey::fromInt(key.toInt())) << status << " " << data;
    }
  }
}

TEST(MidiKey, comes_from_a_message_with_its_channel_and_from_a_note_on_channel_one) {
  EXPECT_EQ(MidiKey(0x93, 64), MidiKey::fromMidiMsg(IMidiMsg(12, 0x93, 64, 100)));
  EXPECT_EQ(MidiKey(0x90, 61), MidiKey::forNote(61));
  EXPECT_EQ(4, MidiKey(0x93, 64).getChannel());
}

// -112 and 0x190 both have 0x90 as their low byte. They would pass for a note-on if the key cut
// its status down to a byte before checking it.
TEST(MidiKey, keys_out_of_the_byte_range_are_of_no_kind) {
  EXPECT_EQ(MidiKey::kOther, MidiKey(-112, 60).getKind());
  EXPECT_EQ(MidiKey::kOther, MidiKey(0x190, 60).getKind());
  EXPECT_EQ(MidiKey::kOther, MidiKey(0x90, -1).getKind());
}

TEST(MidiKey, serves_as_a_hash_map_key) {
  std::unordered_map<MidiKey, int> targets;
  targets[MidiKey(0x90, 60)] = 1;
  targets[MidiKey(0x91, 60)] = 2;
  // The same two numbers swapped must be a different key, so equality has to respect their order.
  targets[MidiKey(60, 0x90)] = 3;
  EXPECT_EQ(3u, targets.size());
  EXPECT_EQ(2, targets.at(MidiKey(0x91, 60)));
  EXPECT_EQ(0u, targets.count(NO_MIDI_KEY));
}

// A large grid keys a slot with every note and controller on every channel:
// keys that shared hashes would make each lookup a walk along a chain.
TEST(MidiKey, keys_of_every_note_and_controller_on_every_channel_hash_apart) {
  std::unordered_set<std::size_t> hashes;
  for (int status : {0x90, 0xB0}) {
    for (int channel = 0; channel < 16; ++channel) {
      for (int data = 0; data < 128; ++data) hashes.insert(std::hash<MidiKey>{}(MidiKey(status | channel, data)));
    }
  }
  EXPECT_EQ(2u * 16u * 128u, hashes.size());
}

}  // namespace
}  // namespace gridlark
