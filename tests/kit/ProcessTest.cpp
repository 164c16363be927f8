/*
 * Drives audio through the three processing entry points of the VST effect and checks both the
 * samples and the buffers the plug-in was given. The fixture sets a gain of one half and can
 * connect fewer than the 16 channels, which brings in scratch buffers and silence. Further cases
 * cover blocks longer than the agreed size, missing host buffers and the default processing of a
 * plain plug-in. RecordingPlug keeps the buffer pointers and frame counts, so the tests can tell
 * copying from direct use.
 */
#include "tests/CaseName.h"
#include "tests/kit/TestPlugs.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Host-side buffers for n channels of a block.
template <typename Sample>
struct HostBuffers {
  // Frame f of channel c holds first + c * 1000 + f, so a mixed-up channel or frame shows in the
  // value. Output buffers start with this pattern too, so a zero found there later was written.
  // The pointers lead into data, whose vectors must not be resized afterwards.
  HostBuffers(int nChannels, int nFrames, Sample first) : data(nChannels, std::vector<Sample>(nFrames)) {
    for (int c = 0; c < nChannels; ++c) {
      for (int f = 0; f < nFrames; ++f) data[c][f] = first + static_cast<Sample>(c * 1000 + f);
      pointers.push_back(data[c].data());
    }
  }
  std::vector<std::vector<Sample>> data;
  std::vector<Sample*> pointers;
  Sample** get() { return pointers.data(); }
};

class Processing : public testing::Test {
 protected:
  FakeHost host;
  RecordingPlug plug;
  AEffect& effect = plug.GetAEffect();

  // At one half, processed output cannot be mistaken for a plain copy of the input.
  void SetUp() override { plug.GetParam(KitTestPlug::kGain)->Set(0.5); }

  // Tells the plug-in how many channels the host connects. The input arrangement travels as an
  // integer in the value argument, the output arrangement in the pointer.
  void ConnectOnly(int nIn, int nOut) {
    VstSpeakerArrangement in{}, out{};
    in.numChannels = nIn;
    out.numChannels = nOut;
    plug.Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&in), &out);
  }
};

}  // namespace

TEST_F(Processing, FloatBlocksAreReplacedOrAccumulated) {
  HostBuffers<float> in(16, 64, 1.0f), out(16, 64, 0.0f);
  effect.processReplacing(&effect, in.get(), out.get(), 64);
  EXPECT_FLOAT_EQ(out.data[0][0], 0.5f);
  EXPECT_FLOAT_EQ(out.data[15][63], (1.0f + 15063.0f) * 0.5f);

  // This entry point adds to what the output already holds, so the half left by the first call and
  // the half from this one make a whole.
  effect.process(&effect, in.get(), out.get(), 64);
  EXPECT_FLOAT_EQ(out.data[3][10], (1.0f + 3010.0f));  // half twice
  EXPECT_EQ(host.Count(audioMasterWantMidi), 2);
}

TEST_F(Processing, DoubleBlocksUseTheHostBuffersDirectly) {
  HostBuffers<double> in(16, 32, 1.0), out(16, 32, 0.0);
  effect.processDoubleReplacing(&effect, in.get(), out.get(), 32);
  EXPECT_DOUBLE_EQ(out.data[7][31], (1.0 + 7031.0) * 0.5);
  // Comparing addresses and not samples proves that no copy was made.
  EXPECT_EQ(plug.lastInputs[7], in.pointers[7]);
  EXPECT_EQ(plug.lastOutputs[7], out.pointers[7]);
}

TEST_F(Processing, UnconnectedChannelsSkipNoHostBufferAndUseScratch) {
  ConnectOnly(2, 3);
  HostBuffers<double> in(2, 16, 1.0), out(3, 16, 0.0);
  effect.processDoubleReplacing(&effect, in.get(), out.get(), 16);
  EXPECT_EQ(plug.lastInputs[1], in.pointers[1]);
  EXPECT_EQ(plug.lastOutputs[2], out.pointers[2]);
  EXPECT_DOUBLE_EQ(out.data[2][0], 0.0);  // input 2 is unconnected: silence
  EXPECT_DOUBLE_EQ(out.data[1][5], (1.0 + 1005.0) * 0.5);

  HostBuffers<float> inF(2, 16, 1.0f), outF(3, 16, 9.0f);
  effect.processReplacing(&effect, inF.get(), outF.get(), 16);
  EXPECT_FLOAT_EQ(outF.data[1][5], (1.0f + 1005.0f) * 0.5f);
  // This buffer started at 9 + 2005, so the 0 shows that silence was written and the output was
  // not merely left alone.
  EXPECT_FLOAT_EQ(outF.data[2][5], 0.0f);
}

// Each output works in its connected input's doubles; an unconnected input's
// silence is never handed out to be written over.
TEST_F(Processing, FloatBlocksAreProcessedInPlaceExceptOverUnconnectedInputs) {
  ConnectOnly(2, 3);
  HostBuffers<float> in(2, 16, 1.0f), out(3, 16, 9.0f);
  effect.processReplacing(&effect, in.get(), out.get(), 16);
  EXPECT_EQ(plug.lastOutputs[0], plug.lastInputs[0]);
  EXPECT_EQ(plug.lastOutputs[1], plug.lastInputs[1]);
  EXPECT_NE(plug.lastOutputs[2], plug.lastInputs[2]);
  EXPECT_FLOAT_EQ(out.data[1][5], (1.0f + 1005.0f) * 0.5f);
  EXPECT_FLOAT_EQ(in.data[1][5], 1.0f + 1005.0f) << "the host's input is left alone";
}

TEST_F(Processing, ReconnectedInputStartsFromSilence) {
  HostBuffers<float> in(16, 8, 1.0f), out(16, 8, 0.0f);
  effect.processReplacing(&effect, in.get(), out.get(), 8);
  // Input 1 carried samples in the block before and is now unconnected. Leftovers in its buffer
  // would come out as (1 + 1000) * 0.5 instead of 0.
  ConnectOnly(1, 16);
  HostBuffers<float> in1(1, 8, 1.0f), out2(16, 8, 5.0f);
  effect.processReplacing(&effect, in1.get(), out2.get(), 8);
  EXPECT_FLOAT_EQ(out2.data[1][0], 0.0f);
}

struct BlockCase {
  const char* what;
  int blockSize;
  int hostFrames;
  std::vector<int> pieces;
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.what; }

class OversizedBlocks : public Processing, public testing::WithParamInterface<BlockCase> {};

TEST_P(OversizedBlocks, AreProcessedInPiecesOfAtMostTheBlockSize) {
  const BlockCase& c = GetParam();
  ConnectOnly(4, 4);  // the rest run on scratch buffers
  plug.Dispatch(effSetBlockSize, 0, c.blockSize);

  HostBuffers<float> in(4, c.hostFrames, 1.0f), out(4, c.hostFrames, 0.0f);
  effect.processReplacing(&effect, in.get(), out.get(), c.hostFrames);
  EXPECT_EQ(plug.processedFrames, c.pieces) << c.what;
  // Checks each frame across the borders between pieces: the host pointers have to move on with
  // every piece, or the later ones would overwrite the start of the output.
  for (int f = 0; f < c.hostFrames; ++f) ASSERT_FLOAT_EQ(out.data[3][f], (1.0f + 3000.0f + f) * 0.5f) << f;

  // Cleared because the plug-in keeps adding to the list, and the double path must be compared by
  // itself.
  plug.processedFrames.clear();
  HostBuffers<double> inD(4, c.hostFrames, 1.0), outD(4, c.hostFrames, 0.0);
  effect.processDoubleReplacing(&effect, inD.get(), outD.get(), c.hostFrames);
  EXPECT_EQ(plug.processedFrames, c.pieces) << c.what;
  for (int f = 0; f < c.hostFrames; ++f) ASSERT_DOUBLE_EQ(outD.data[3][f], (1.0 + 3000.0 + f) * 0.5) << f;
}

// 200 frames at a block size of 64 make three full pieces and a rest of 200 - 192 = 8. A block
// size of 0 works like 1, and an empty block still reaches the plug-in once with 0 frames.
INSTANTIATE_TEST_SUITE_P(Table, OversizedBlocks,
                         testing::Values(BlockCase{"fits", 64, 64, {64}},
                                         BlockCase{"shorter", 64, 10, {10}},
                                         BlockCase{"three and a rest", 64, 200, {64, 64, 64, 8}},
                                         BlockCase{"block size zero", 0, 3, {1, 1, 1}},
                                         BlockCase{"empty block", 64, 0, {0}}),
                         gridlark::cases::ByPrintedCase());

TEST_F(Processing, ScratchBuffersFollowBlockSizeChanges) {
  ConnectOnly(2, 2);
  // Grows and then shrinks: a scratch buffer still sized for 32 frames would be overrun at 4096.
  for (int blockSize : {32, 4096, 16}) {
    plug.Dispatch(effSetBlockSize, 0, blockSize);
    HostBuffers<double> in(2, blockSize, 1.0), out(2, blockSize, 0.0);
    effect.processDoubleReplacing(&effect, in.get(), out.get(), blockSize);
    // The plug-in writes every frame of all 16 outputs: unconnected ones land
    // in scratch buffers that must be as long as the block.
    EXPECT_EQ(plug.processedFrames.back(), blockSize);
  }
}

TEST_F(Processing, MissingHostBuffersReadAsSilence) {
  HostBuffers<float> out(16, 8, 3.0f);
  effect.processReplacing(&effect, nullptr, out.get(), 8);
  EXPECT_FLOAT_EQ(out.data[0][0], 0.0f);
  effect.processReplacing(&effect, nullptr, nullptr, 8);
  // The plug-in is still called for the full 8 frames when the host passes neither inputs nor
  // outputs.
  EXPECT_EQ(plug.processedFrames, (std::vector<int>{8, 8}));
}

TEST(DefaultProcessing, CopiesInputsToOutputsAndClearsTheRest) {
  FakeHost host;
  BarePlug plug(0, 0, "2-3");
  HostBuffers<double> in(2, 4, 1.0), out(3, 4, 7.0);
  plug.GetAEffect().processDoubleReplacing(&plug.GetAEffect(), in.get(), out.get(), 4);
  EXPECT_EQ(out.data[0], in.data[0]);
  EXPECT_EQ(out.data[1], in.data[1]);
  // Output 2 has no matching input in a "2-3" layout, so the pattern starting at 7 must be
  // replaced by zeros.
  EXPECT_EQ(out.data[2], std::vector<double>(4, 0.0));
}

TEST(DefaultProcessing, NoChannelsAtAll) {
  FakeHost host;
  BarePlug plug(0, 0, "0-0");
  // With no channels the buffer arrays may be null, and neither entry point may read them.
  plug.GetAEffect().processReplacing(&plug.GetAEffect(), nullptr, nullptr, 128);
  plug.GetAEffect().processDoubleReplacing(&plug.GetAEffect(), nullptr, nullptr, 128);
  EXPECT_EQ(plug.NInChannels(), 0);
}

// A host may announce any frame count: the largest one still ends after its
// last piece, with every frame processed once.
TEST(DefaultProcessing, TheLargestBlockEndsAfterItsLastPiece) {
  struct PieceCounter : BarePlug {
    PieceCounter() : BarePlug(0, 0, "0-0") {}
    // Wider than int, because the two runs below add up to twice the largest int.
    long long frames = 0;
    int pieces = 0;
    void ProcessDoubleReplacing(double**, double**, int nFrames) override {
      frames += nFrames;
      ++pieces;
    }
  };
  FakeHost host;
  PieceCounter plug;
  AEffect& effect = plug.GetAEffect();
  effect.dispatcher(&effect, effSetBlockSize, 0, IPlugBase::kMaxBlockSize, nullptr, 0.0f);
  constexpr int kLargest = std::numeric_limits<int>::max();
  // The division rounds down, so the 1 stands for the shorter last piece. This holds as long as
  // the block size does not divide the largest int evenly.
  constexpr int kPieces = kLargest / IPlugBase::kMaxBlockSize + 1;

  // Near the end a frame position held in an int has no room for another full step, so a loop that
  // adds the block size before comparing would overflow.
  effect.processDoubleReplacing(&effect, nullptr, nullptr, kLargest);
  EXPECT_EQ(plug.frames, kLargest);
  EXPECT_EQ(plug.pieces, kPieces);

  effect.processReplacing(&effect, nullptr, nullptr, kLargest);
  // The counters are not reset, so both totals double. The float path thus ends in the same
  // overridden method as the double one.
  EXPECT_EQ(plug.frames, 2LL * kLargest);
  EXPECT_EQ(plug.pieces, 2 * kPieces);
}
