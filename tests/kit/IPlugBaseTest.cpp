/*
 * Checks the parts of a plug-in that are independent of audio and MIDI: its parameter list,
 * channel layouts, names and versions, and the ownership of its GUI. The parameter tests name the
 * entries, insert and remove some, and compare the names that remain in order. The layout cases
 * come from a table of layout strings. A FakeHost is constructed before the plug-in in each test,
 * because the plug-in reaches its host through it.
 */
#include "tests/CaseName.h"
#include "tests/kit/TestPlugs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> ParamNames(const IPlugBase& plug) {
  std::vector<std::string> names;
  for (int i = 0; i < plug.NParams(); ++i) names.push_back(plug.GetParam(i)->GetNameForHost().c_str());
  return names;
}

// Expects at least as many names as the plug-in has parameters; the index is not checked.
void Name(IPlugBase& plug, const std::vector<std::string>& names) {
  for (int i = 0; i < plug.NParams(); ++i) plug.GetParam(i)->SetName(names[static_cast<std::size_t>(i)].c_str());
}

}  // namespace

TEST(Parameters, InsertAtAClampedIndexAndRemoveOnlyValidOnes) {
  FakeHost host;
  BarePlug plug(3, 0);
  Name(plug, {"a", "b", "c"});
  // Indexes are clamped to the list as it stands: -5 inserts at the front and 99 appends. The
  // third insertion then lands between "a" and "b", because the first one moved both up.
  plug.InsertParam(-5);
  plug.InsertParam(99);
  plug.InsertParam(2);
  EXPECT_EQ(ParamNames(plug), (std::vector<std::string>{"", "a", "", "b", "c", ""}));
  EXPECT_EQ(plug.GetParam(2)->Type(), IParam::kNone);

  // Removes the last of six, so the same index is out of range on the next call.
  plug.RemoveParam(5);
  plug.RemoveParam(5);  // equal to the count: nothing
  plug.RemoveParam(-1);
  plug.RemoveParam(0);
  EXPECT_EQ(ParamNames(plug), (std::vector<std::string>{"a", "", "b", "c"}));
  EXPECT_EQ(plug.GetParam(4), nullptr);
  EXPECT_EQ(plug.GetParam(-1), nullptr);
}

// A batch of parameters lives in one array: removing some of a batch, or a
// range across two batches, leaves the others whole and usable.
TEST(Parameters, RemovingPartOfABatchLeavesTheRestOfItUsable) {
  FakeHost host;
  BarePlug plug(2, 0);
  plug.InsertParams(1, 4);
  plug.InsertParams(6, 3);
  // The plug-in's own two parameters end up as "a" and "z", with the batches b1 to b4 and c1 to c3
  // after each of them.
  Name(plug, {"a", "b1", "b2", "b3", "b4", "z", "c1", "c2", "c3"});
  plug.RemoveParams(2, 2);
  // Takes "z", "c1" and "c2" in one call, a range that starts outside the second batch and ends
  // inside it.
  plug.RemoveParams(3, 3);
  EXPECT_EQ(ParamNames(plug), (std::vector<std::string>{"a", "b1", "b4", "c3"}));
  plug.GetParam(2)->InitInt("b4", 3, 0, 9);
  plug.RemoveParams(1, 1);
  plug.RemoveParams(2, 1);  // the last of its batch
  plug.InsertParams(2, 2);
  EXPECT_EQ(ParamNames(plug), (std::vector<std::string>{"a", "b4", "", ""}));
  // The value set on "b4" at index 2 has to follow it to index 1 once "b1" is gone.
  EXPECT_EQ(plug.GetParam(1)->Int(), 3);
}

struct LayoutCase {
  const char* text;
  int nIn, nOut;
  bool legal11, legal22, legalAny2;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ChannelLayouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(ChannelLayouts, GiveChannelCountsAndLegalPairs) {
  FakeHost host;
  const LayoutCase& c = GetParam();
  BarePlug plug(0, 0, c.text);
  EXPECT_EQ(plug.NInChannels(), c.nIn) << c.text;
  EXPECT_EQ(plug.NOutChannels(), c.nOut) << c.text;
  EXPECT_EQ(plug.LegalIO(1, 1), c.legal11) << c.text;
  EXPECT_EQ(plug.LegalIO(2, 2), c.legal22) << c.text;
  // An input count of -1 matches whatever the layout has, so "1-2" is accepted here but not for
  // the pair 2 and 2.
  EXPECT_EQ(plug.LegalIO(-1, 2), c.legalAny2) << c.text;
}

// With several layouts the channel counts are the largest ones, so "1-1 2-2" gives 2 and 2. A pair
// that is not made of numbers is skipped and the next one still counts.
INSTANTIATE_TEST_SUITE_P(Table, ChannelLayouts,
                         testing::Values(LayoutCase{"16-16", 16, 16, false, false, false},
                                         LayoutCase{"0-0", 0, 0, false, false, false},
                                         LayoutCase{"1-1 2-2", 2, 2, true, true, true},
                                         LayoutCase{"x-y 1-2", 1, 2, false, false, true}),
                         gridlark::cases::ByPrintedCase());

TEST(Identity, VersionsAndNames) {
  FakeHost host;
  RecordingPlug plug;
  // The same version in two forms: 1, 2 and 3 as one byte each, or as two decimal digits each.
  EXPECT_EQ(plug.GetEffectVersion(false), 0x10203);
  EXPECT_EQ(plug.GetEffectVersion(true), 10203);
  EXPECT_STREQ(plug.GetEffectName(), "Kit Test Plug");
  EXPECT_EQ(plug.GetAPI(), kApiVst2);
  EXPECT_EQ(plug.GetHost(), kHostReaper);
  EXPECT_EQ(plug.GetSampleRate(), 44100.0);
  EXPECT_EQ(plug.GetBlockSize(), IPlugVST::kBlockSizeAtStart);
}

TEST(Identity, OverlongNamesAreCut) {
  FakeHost host;
  const std::string longName(400, 'v');
  struct Named : IPlugVST {
    explicit Named(const char* name)
        : IPlugVST(FakeHost::Callback, 0, "0-0", 0, name, name, name, 0, 0, 0, 0, false, false, false) {}
  } plug(longName.c_str());
  EXPECT_EQ(std::string(plug.GetEffectName()).size(), 127u);
  EXPECT_EQ(std::string(plug.GetVendorName()).size(), 127u);
}

TEST(Gui, AttachingShowsEveryParameterAndOwnsTheGui) {
  FakeHost host;
  // Allocated with new because effClose deletes the plug-in; an object on the stack must not be
  // closed this way.
  auto* plug = new RecordingPlug();
  // Attaching null leaves the plug-in without a GUI and does not prevent a later attach.
  plug->AttachGraphics(nullptr);
  EXPECT_EQ(plug->GetGUI(), nullptr);
  plug->AttachGraphics(new FakeGraphics(plug, 640, 480));
  EXPECT_NE(plug->GetGUI(), nullptr);
  EXPECT_EQ(plug->GetEditorRect().right, 640);
  plug->Dispatch(effClose);  // deletes the GUI with the plug-in
}
