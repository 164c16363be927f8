/*
 * Checks how plug-in state survives being saved to and loaded from byte chunks, and how presets
 * are created, named and switched. The helpers go through the AEffect dispatcher as a host would,
 * with index 1 for the current program and index 0 for the whole bank. After a load the tests
 * compare parameter values, preset names and the recorded parameter announcements, including loads
 * of short, damaged or headerless data. The UnserializeParams tests skip the dispatcher and read
 * the result directly: the position after the last byte used, or -1 when the data ran out.
 */
#include "tests/kit/TestPlugs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Builds the expected program chunk by hand: the 8-byte header, then one double per parameter in
// index order. Giving fewer values than there are parameters makes a chunk that ends early.
ByteChunk HeaderThen(const std::vector<double>& values) {
  ByteChunk chunk;
  IPlugBase::InitChunkWithIPlugVer(chunk);
  for (double v : values) chunk.Put(v);
  return chunk;
}

VstIntPtr SetChunk(IPlugVST& plug, VstInt32 index, const ByteChunk& chunk) {
  return plug.GetAEffect().dispatcher(&plug.GetAEffect(), effSetChunk, index, chunk.Size(),
                                      const_cast<uint8_t*>(chunk.GetBytes()), 0.0f);
}

ByteChunk GetChunk(IPlugVST& plug, VstInt32 index) {
  void* data = nullptr;
  // The dispatcher writes the address of the state through &data and returns its length in bytes,
  // so data means nothing before this call.
  const VstIntPtr size = plug.GetAEffect().dispatcher(&plug.GetAEffect(), effGetChunk, index, 0, &data, 0.0f);
  ByteChunk chunk;
  chunk.PutBytes(data, static_cast<int>(size));
  return chunk;
}

std::vector<double> Values(const IPlugBase& plug) {
  std::vector<double> values;
  for (int i = 0; i < plug.NParams(); ++i) values.push_back(plug.GetParam(i)->Value());
  return values;
}

class Chunks : public testing::Test {
 protected:
  FakeHost host;
  RecordingPlug plug;
};

}  // namespace

// A returned version of 0 has two meanings, told apart by the position: unchanged means there is
// no header and the same bytes can be read as plain state, while -1 means the header is cut short.
TEST(ChunkHeader, IsReadOnlyWhereItIsWhole) {
  ByteChunk chunk;
  IPlugBase::InitChunkWithIPlugVer(chunk);
  int pos = 0;
  EXPECT_EQ(IPlugBase::GetIPlugVerFromChunk(chunk, pos), 0x10000);
  EXPECT_EQ(pos, 8);
  const uint8_t tffp[] = {'t', 'f', 'f', 'p'};
  EXPECT_EQ(std::memcmp(chunk.GetBytes(), tffp, 4), 0);

  ByteChunk other;
  other.Put(int32_t{42});
  other.Put(int32_t{0x10000});
  pos = 0;
  EXPECT_EQ(IPlugBase::GetIPlugVerFromChunk(other, pos), 0);
  EXPECT_EQ(pos, 0);

  ByteChunk cut;
  // Only the first of the header's two 32-bit words is present, so the magic matches but no
  // version follows.
  cut.Put(kChunkMagic);
  pos = 0;
  EXPECT_EQ(IPlugBase::GetIPlugVerFromChunk(cut, pos), 0);
  EXPECT_EQ(pos, -1);
}

TEST_F(Chunks, ProgramChunkIsTheHeaderAndEveryValue) {
  plug.GetParam(KitTestPlug::kGain)->Set(1.25);
  plug.GetParam(KitTestPlug::kTranspose)->Set(-3);
  const ByteChunk chunk = GetChunk(plug, 1);
  EXPECT_EQ(chunk, HeaderThen(Values(plug)));
}

TEST_F(Chunks, ProgramChunkRoundTrip) {
  plug.GetParam(KitTestPlug::kGain)->Set(1.25);
  plug.GetParam(KitTestPlug::kMode)->Set(1);
  const ByteChunk saved = GetChunk(plug, 1);
  const std::vector<double> expected = Values(plug);
  // Both parameters move away from the saved values, so the comparison after the load can only
  // pass if the chunk really put them back.
  plug.GetParam(KitTestPlug::kGain)->Set(0.0);
  plug.GetParam(KitTestPlug::kMode)->Set(2);

  EXPECT_EQ(SetChunk(plug, 1, saved), 1);
  EXPECT_EQ(Values(plug), expected);
  EXPECT_EQ(plug.paramChanges, (std::vector<int>{0, 1, 2, 3, 4}));
  // The loaded state also becomes the current preset's.
  plug.GetParam(KitTestPlug::kGain)->Set(0.0);
  plug.RestorePreset(0);
  EXPECT_EQ(Values(plug), expected);
}

TEST_F(Chunks, TheHostMayHandBackOurOwnBuffer) {
  plug.GetParam(KitTestPlug::kGain)->Set(1.75);
  void* data = nullptr;
  AEffect& effect = plug.GetAEffect();
  // Unlike the GetChunk helper, this keeps the raw pointer and passes it straight back, so the
  // load reads from the memory the plug-in itself handed out.
  const VstIntPtr size = effect.dispatcher(&effect, effGetChunk, 1, 0, &data, 0.0f);
  plug.GetParam(KitTestPlug::kGain)->Set(0.0);
  EXPECT_EQ(effect.dispatcher(&effect, effSetChunk, 1, size, data, 0.0f), 1);
  EXPECT_DOUBLE_EQ(plug.GetParam(KitTestPlug::kGain)->Value(), 1.75);
}

TEST_F(Chunks, BankRoundTripRestoresNamesFlagsAndStatesAndLoadsTheCurrentPresetLast) {
  plug.Dispatch(effSetProgram, 0, 1);
  plug.Dispatch(effSetProgramName, 0, 0, const_cast<char*>("Mine"));
  plug.GetParam(KitTestPlug::kTranspose)->Set(7);  // unsaved edit of preset 1
  const ByteChunk bank = GetChunk(plug, 0);         // stores the edit into preset 1 first

  // A separate instance starts from its own factory presets, so the name "Mine" and the transpose
  // of 7 can only have come from the bank.
  FakeHost otherHost;
  RecordingPlug other;
  EXPECT_EQ(SetChunk(other, 0, bank), 1);
  EXPECT_STREQ(other.GetPresetName(0), "Unity");
  EXPECT_STREQ(other.GetPresetName(1), "Mine");
  EXPECT_TRUE(other.IsPresetInitialized(1));
  // The receiving instance's current preset is 0, which is loaded last.
  EXPECT_DOUBLE_EQ(other.GetParam(KitTestPlug::kGain)->Value(), 1.0);
  other.Dispatch(effSetProgram, 0, 1);
  EXPECT_DOUBLE_EQ(other.GetParam(KitTestPlug::kGain)->Value(), 0.5);
  EXPECT_DOUBLE_EQ(other.GetParam(KitTestPlug::kTranspose)->Value(), 7.0);
}

// Spells out the bank layout: the header, then for each preset its name, a byte saying it is
// initialized, and its five parameter values.
TEST_F(Chunks, PresetWithAnEmptyNameKeepsItThroughAReload) {
  ByteChunk bank;
  IPlugBase::InitChunkWithIPlugVer(bank);
  for (const char* name : {"First", ""}) {
    bank.PutStr(name);
    bank.Put(uint8_t{1});
    for (double v : {0.25, 1.0, 0.0, 3.0, -0.5}) bank.Put(v);
  }
  EXPECT_EQ(SetChunk(plug, 0, bank), 1);
  EXPECT_STREQ(plug.GetPresetName(0), "First");
  EXPECT_STREQ(plug.GetPresetName(1), "");
  // Saving stores the live values into current preset 0 first. They equal what was just loaded, so
  // the bank must come back byte for byte.
  EXPECT_EQ(GetChunk(plug, 0), bank);
}

TEST(BankChunk, OfAPlugInWithoutPresetsIsTheHeaderAlone) {
  FakeHost host;
  BarePlug plug(2, 0);
  const ByteChunk chunk = GetChunk(plug, 0);
  ByteChunk header;
  IPlugBase::InitChunkWithIPlugVer(header);
  EXPECT_EQ(chunk, header);
}

// The first bytes belong to the double 0.25 and do not match the magic, so reading starts at
// position 0 and the five doubles fill the parameters in order.
TEST_F(Chunks, BankIndexWithoutHeaderIsReadAsAProgramState) {
  ByteChunk raw;
  for (double v : {0.25, 2.0, 1.0, 5.0, -0.5}) raw.Put(v);
  EXPECT_EQ(SetChunk(plug, 0, raw), 1);
  EXPECT_EQ(Values(plug), (std::vector<double>{0.25, 2.0, 1.0, 5.0, -0.5}));
}

// Three of five values are present. Transpose, the first one missing, goes from 4 to 0, while pan
// after it keeps 0.5; the answer is 0, yet all five parameters are announced.
TEST_F(Chunks, ChunkThatEndsEarlySetsTheFirstMissingValueAndAnnouncesAll) {
  plug.GetParam(KitTestPlug::kTranspose)->Set(4);
  plug.GetParam(KitTestPlug::kPan)->Set(0.5);
  EXPECT_EQ(SetChunk(plug, 1, HeaderThen({1.5, 1.0, 1.0})), 0);
  EXPECT_EQ(Values(plug), (std::vector<double>{1.5, 1.0, 1.0, 0.0, 0.5}));
  EXPECT_EQ(plug.paramChanges, (std::vector<int>{0, 1, 2, 3, 4}));
}

// Traced by index: NaN gives the gain default 1, 7 is cut to the top mode 2, minus infinity ends
// at 0, -40 stops at -12 and 0.5 passes unchanged. Such values do not make the load fail.
TEST_F(Chunks, StoredValuesAreClampedAndNonNumbersGiveTheDefault) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(SetChunk(plug, 1, HeaderThen({nan, 7.0, -inf, -40.0, 0.5})), 1);
  EXPECT_EQ(Values(plug), (std::vector<double>{1.0, 2.0, 0.0, -12.0, 0.5}));
}

TEST_F(Chunks, BadChunksFromTheHostChangeNothing) {
  const std::vector<double> before = Values(plug);
  // The zeros differ from the starting gain of 1, so a load that got through despite the bad
  // arguments would show in the values.
  const ByteChunk good = HeaderThen({0.0, 0.0, 0.0, 0.0, 0.0});
  AEffect& effect = plug.GetAEffect();
  EXPECT_EQ(effect.dispatcher(&effect, effSetChunk, 1, -8, const_cast<uint8_t*>(good.GetBytes()), 0.0f), 0);
  EXPECT_EQ(effect.dispatcher(&effect, effSetChunk, 1, good.Size(), nullptr, 0.0f), 0);
  EXPECT_EQ(effect.dispatcher(&effect, effGetChunk, 1, 0, nullptr, 0.0f), 0);
  EXPECT_EQ(Values(plug), before);
  EXPECT_TRUE(plug.paramChanges.empty());
}

TEST_F(Chunks, DamagedBankKeepsThePresetsItCannotRead) {
  ByteChunk bank;
  IPlugBase::InitChunkWithIPlugVer(bank);
  bank.Put(int32_t{500});  // a name length running past the end
  bank.PutBytes("abc", 3);
  EXPECT_EQ(SetChunk(plug, 0, bank), 0);
  EXPECT_STREQ(plug.GetPresetName(0), "Unity");
  EXPECT_STREQ(plug.GetPresetName(1), "Half and hot");
}

// Parameters 40 to 99 are absent from the older layout. Stored values 0 to 39 keep their index and
// stored value 40 goes to parameter 40 + 60 = 100, so 140 doubles serve 200 parameters.
TEST(UnserializeParams, OlderLayoutWithAnIndexShift) {
  FakeHost host;
  BarePlug plug(200, 0);
  // Stored values stay below 90, so a 99 found afterwards marks a parameter that the load left
  // alone.
  for (int i = 0; i < 200; ++i) plug.GetParam(i)->Set(99);
  ByteChunk chunk;
  for (int i = 0; i < 140; ++i) chunk.Put(static_cast<double>(i % 90));
  EXPECT_EQ(plug.UnserializeParamsIncreasingIndex(chunk, 0, 40, 60), 140 * 8);
  EXPECT_EQ(plug.GetParam(39)->Value(), 39.0);
  EXPECT_EQ(plug.GetParam(40)->Value(), 99.0);
  EXPECT_EQ(plug.GetParam(99)->Value(), 99.0);
  EXPECT_EQ(plug.GetParam(100)->Value(), 40.0);
  EXPECT_EQ(plug.GetParam(199)->Value(), static_cast<double>(139 % 90));
  // The 60 skipped parameters are announced too, although their values did not change.
  EXPECT_EQ(plug.paramChanges.size(), 200u);
}

// Restoring a slot that was never filled succeeds and names it by its index plus one; only an
// index outside 0 to 3 is refused.
TEST(Presets, UninitialisedPresetBecomesANumberedUserPreset) {
  FakeHost host;
  BarePlug plug(1, 4);
  EXPECT_TRUE(plug.RestorePreset(0));
  EXPECT_TRUE(plug.RestorePreset(1));
  EXPECT_TRUE(plug.RestorePreset(2));
  EXPECT_STREQ(plug.GetPresetName(0), "user preset 1");
  EXPECT_STREQ(plug.GetPresetName(2), "user preset 3");
  EXPECT_EQ(plug.GetCurrentPresetIdx(), 2);
  EXPECT_FALSE(plug.RestorePreset(4));
  EXPECT_FALSE(plug.RestorePreset(-1));
}

TEST(Presets, DefaultPresetsFillTheFirstFreeSlots) {
  FakeHost host;
  BarePlug plug(1, 3);
  // Lower-case "empty" is the name of an unfilled slot, while "Empty" below is the name given to a
  // filled one when no name is passed.
  EXPECT_STREQ(plug.GetPresetName(0), "empty");
  plug.GetParam(0)->Set(5);
  // The preset captures the live value 5, which is why restoring slot 0 brings it back after the
  // parameter is set to 0.
  plug.MakeDefaultPreset("-", 1);
  plug.MakeDefaultPreset(nullptr, 5);  // more than are left
  EXPECT_STREQ(plug.GetPresetName(0), "-");
  EXPECT_STREQ(plug.GetPresetName(1), "Empty");
  EXPECT_STREQ(plug.GetPresetName(2), "Empty");
  EXPECT_STREQ(plug.GetPresetName(3), "");
  plug.GetParam(0)->Set(0);
  EXPECT_TRUE(plug.RestorePreset(0));
  EXPECT_EQ(plug.GetParam(0)->Value(), 5.0);
}

TEST(Presets, EnsureDefaultPresetInitialisesTheRest) {
  FakeHost host;
  BarePlug plug(1, 2);
  plug.MakeDefaultPreset("first", 1);
  plug.EnsureDefaultPreset();
  EXPECT_STREQ(plug.GetPresetName(0), "first");
  EXPECT_STREQ(plug.GetPresetName(1), "Empty");
  EXPECT_TRUE(plug.IsPresetInitialized(1));
}

TEST(Presets, SettingAProgramSavesTheCurrentOneFirstUnlessStateIsInChunks) {
  FakeHost host;
  // The last argument turns chunk state off, so leaving program 0 must write the edited 42 back
  // into it before program 1 loads its 0.
  BarePlug plug(1, 2, "0-0", false);
  plug.EnsureDefaultPreset();
  plug.GetParam(0)->Set(42);
  plug.Dispatch(effSetProgram, 0, 1);
  EXPECT_EQ(plug.GetParam(0)->Value(), 0.0);
  plug.Dispatch(effSetProgram, 0, 0);
  EXPECT_EQ(plug.GetParam(0)->Value(), 42.0);
}

// A plug-in may have some parameters announced only when a load changes them.
class AnnouncesOddOnlyOnChange : public BarePlug {
 public:
  AnnouncesOddOnlyOnChange() : BarePlug(6, 0) {}
  bool AnnouncesUnchangedParamOnRead(int index) const override { return index % 2 == 0; }
};

// Indices 0 and 2 are unchanged but even, so they are announced; 1 is unchanged and odd, so it
// stays silent; 3, 4 and 5 changed and are announced whatever their parity.
TEST(UnserializeParams, AParameterAnnouncedOnChangeAloneIsAnnouncedWhenItsValueChanged) {
  FakeHost host;
  AnnouncesOddOnlyOnChange plug;
  for (int i = 0; i < 6; ++i) plug.GetParam(i)->Set(10);
  ByteChunk chunk;
  for (double value : {10.0, 10.0, 10.0, 11.0, 12.0}) chunk.Put(value);
  EXPECT_EQ(plug.UnserializeParams(chunk, 0), -1);
  // 5 took 0, the first value the chunk lacks.
  EXPECT_EQ(plug.paramChanges, (std::vector<int>{0, 2, 3, 4, 5}));
}
