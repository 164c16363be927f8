/*
 * Drives a plug-in through the AEffect record as a host would: opcodes sent to the dispatcher, the
 * parameter and process callbacks, and notifications going back to the host. The Dispatcher
 * fixture pairs a fake host that logs its calls with a plug-in that records its own callbacks, and
 * tests compare return values, written buffers and these two logs. Table tests derive from the
 * same fixture and take their rows as parameters. A rule that recurs is that callbacks run with
 * the plug-in's lock held and leave its count at 0, even when an exception is thrown.
 */
#include "tests/CaseName.h"
#include "tests/kit/TestPlugs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

class Dispatcher : public testing::Test {
 protected:
  FakeHost host;
  // Allocated with new and never deleted here, because effClose in TearDown ends its life. The
  // next member reads through this pointer, so the declaration order matters.
  RecordingPlug* plug = new RecordingPlug();
  AEffect* effect = &plug->GetAEffect();

  void TearDown() override { plug->Dispatch(effClose); }

  // Fills the buffer with '#' first, so a result that starts with '#' shows that the opcode wrote
  // nothing. The final zero byte keeps the returned string within the buffer in that case.
  std::string Text(VstInt32 opcode, VstInt32 index = 0) {
    char buffer[512];
    std::memset(buffer, '#', sizeof(buffer));
    buffer[sizeof(buffer) - 1] = '\0';
    plug->Dispatch(opcode, index, 0, buffer);
    return buffer;
  }
};

}  // namespace

TEST_F(Dispatcher, EffectRecordDescribesThePlugIn) {
  EXPECT_EQ(effect->magic, 0x56737450);
  EXPECT_EQ(effect->object, plug);
  EXPECT_EQ(effect->numParams, KitTestPlug::kNumParams);
  EXPECT_EQ(effect->numPrograms, KitTestPlug::kNumPresets);
  EXPECT_EQ(effect->numInputs, 16);
  EXPECT_EQ(effect->numOutputs, 16);
  EXPECT_EQ(effect->flags, 0x1030);  // replacing, double replacing, chunks; no editor yet
  EXPECT_EQ(effect->version, 10203);
  EXPECT_EQ(effect->uniqueID, KitTestPlug::kUniqueId);
  EXPECT_FLOAT_EQ(effect->ioRatio, 1.0f);
}

// The arguments reach IPlugVST directly, so the flags come from construction alone. Compared with
// the 0x1030 of the kit plug-in, the 0x20 bit for chunks is absent here.
TEST(EffectFlags, FollowLayoutAndKind) {
  FakeHost host;
  struct Synth : IPlugVST {
    Synth() : IPlugVST(FakeHost::Callback, 0, "1-2 2-2", 0, "S", "", "", 0, 1, 1, 0, false, false, true) {}
  } synth;
  EXPECT_EQ(synth.GetAEffect().flags, 0x1010 | 8 | 0x100);
}

struct ConstantAnswer {
  const char* what;
  VstInt32 opcode;
  VstIntPtr expected;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the same namespace
// as the type it prints. The other case types below follow the same rule.
void PrintTo(const ConstantAnswer& c, std::ostream* os) { *os << c.what; }

// WithParamInterface adds the parameter without a second testing::Test base, which lets the
// Dispatcher fixture and its TearDown be reused.
class DispatcherConstants : public Dispatcher, public testing::WithParamInterface<ConstantAnswer> {};

TEST_P(DispatcherConstants, Answer) {
  EXPECT_EQ(plug->Dispatch(GetParam().opcode), GetParam().expected) << GetParam().what;
}

// These opcodes are sent with zero arguments and a null pointer. Opcodes the plug-in does not
// handle, even numbers beyond the known ones, must answer 0.
INSTANTIATE_TEST_SUITE_P(Table, DispatcherConstants,
                         testing::Values(ConstantAnswer{"identify", effIdentify, 0x4E764566},
                                         ConstantAnswer{"automatable", effCanBeAutomated, 1},
                                         ConstantAnswer{"effect category", effGetPlugCategory, 1},
                                         ConstantAnswer{"VST version", effGetVstVersion, 2400},
                                         ConstantAnswer{"tail", effGetTailSize, 0},
                                         ConstantAnswer{"var io", effProcessVarIo, 0},
                                         ConstantAnswer{"current program", effGetProgram, 0},
                                         ConstantAnswer{"vendor version is not answered", effGetVendorVersion, 0},
                                         ConstantAnswer{"unlisted: get vu", effGetVu, 0},
                                         ConstantAnswer{"unlisted: copy program", effCopyProgram, 0},
                                         ConstantAnswer{"unlisted: beyond the table", 99, 0}),
                         gridlark::cases::ByPrintedCase());

TEST_F(Dispatcher, NamesAreCopiedOnlyIntoAGivenBuffer) {
  EXPECT_EQ(Text(effGetEffectName), "Kit Test Plug");
  EXPECT_EQ(Text(effGetVendorString), "Gridlark Tests");
  EXPECT_EQ(Text(effGetProductString), "Kit Test Product");
  EXPECT_EQ(plug->Dispatch(effGetEffectName), 0);
  EXPECT_EQ(plug->Dispatch(effGetVendorString), 0);
}

TEST_F(Dispatcher, ParameterTextsForTheHost) {
  EXPECT_EQ(Text(effGetParamName, KitTestPlug::kMode), "Mode");
  EXPECT_EQ(Text(effGetParamDisplay, KitTestPlug::kMode), "Clean");
  // A parameter shown by names rather than numbers has no unit, so the label is written as an
  // empty string instead of being left untouched.
  EXPECT_EQ(Text(effGetParamLabel, KitTestPlug::kMode), "");
  EXPECT_EQ(Text(effGetParamDisplay, KitTestPlug::kGain), "1.00");
  EXPECT_EQ(Text(effGetParamLabel, KitTestPlug::kGain), "x");
  EXPECT_EQ(Text(effGetParamDisplay, KitTestPlug::kBypass), "Off");
  // Pan is displayed with its sign flipped, so a stored 0.25 reads "-0.25". The text-to-value
  // table below expects the reverse: typing "0.5" stores -0.5.
  plug->GetParam(KitTestPlug::kPan)->Set(0.25);
  EXPECT_EQ(Text(effGetParamDisplay, KitTestPlug::kPan), "-0.25");
  // An invalid index leaves the buffer alone, and a null buffer is ignored.
  EXPECT_EQ(Text(effGetParamName, 99)[0], '#');
  EXPECT_EQ(plug->Dispatch(effGetParamDisplay, 0), 0);
}

// The limits leave room for the terminating zero: 63 characters in a 64-byte parameter name and
// 255 in a 256-byte program name. The 512-byte buffer in Text is larger than both, so the cut
// comes from the plug-in.
TEST_F(Dispatcher, LongTextsAreCutToTheKitsSizes) {
  const std::string longName(300, 'n');
  plug->GetParam(0)->SetName(longName.c_str());
  plug->Dispatch(effSetProgramName, 0, 0, const_cast<char*>(longName.c_str()));
  EXPECT_EQ(Text(effGetParamName, 0).size(), 63u);
  EXPECT_EQ(Text(effGetProgramName).size(), 255u);
  EXPECT_EQ(Text(effGetProgramNameIndexed, 0).size(), 255u);
}

struct StringCase {
  const char* what;
  int param;
  const char* text;
  VstIntPtr answer;
  double value;  // afterwards
};

void PrintTo(const StringCase& c, std::ostream* os) { *os << c.what; }

class String2Parameter : public Dispatcher, public testing::WithParamInterface<StringCase> {};

// An answer of 1 goes with exactly one parameter announcement, and an answer of 0 with none and an
// unchanged value.
TEST_P(String2Parameter, SetsTheValueFromText) {
  const StringCase& c = GetParam();
  EXPECT_EQ(plug->Dispatch(effString2Parameter, c.param, 0, const_cast<char*>(c.text)), c.answer) << c.what;
  EXPECT_DOUBLE_EQ(plug->GetParam(c.param)->Value(), c.value) << c.what;
  EXPECT_EQ(plug->paramChanges.size(), c.answer == 1 ? 1u : 0u) << c.what;
}

// A number out of range is accepted and clamped, so "9" gives gain 2, whereas "nan" and an unknown
// mode name are refused and leave the starting value.
INSTANTIATE_TEST_SUITE_P(Table, String2Parameter,
                         testing::Values(StringCase{"display text", KitTestPlug::kMode, "Hot", 1, 2.0},
                                         StringCase{"unknown display text", KitTestPlug::kMode, "Loud", 0, 0.0},
                                         StringCase{"number", KitTestPlug::kGain, "1.5", 1, 1.5},
                                         StringCase{"number above range", KitTestPlug::kGain, "9", 1, 2.0},
                                         StringCase{"negated display", KitTestPlug::kPan, "0.5", 1, -0.5},
                                         StringCase{"not a number", KitTestPlug::kGain, "nan", 0, 1.0},
                                         StringCase{"integer", KitTestPlug::kTranspose, "-5", 1, -5.0}),
                         gridlark::cases::ByPrintedCase());

TEST_F(Dispatcher, String2ParameterWithoutTextOrWithABadIndex) {
  // With no text the opcode only asks whether conversion is possible, so it answers 1 and changes
  // nothing.
  EXPECT_EQ(plug->Dispatch(effString2Parameter, 0), 1);
  EXPECT_EQ(plug->Dispatch(effString2Parameter, 42, 0, const_cast<char*>("1")), 0);
  EXPECT_TRUE(plug->paramChanges.empty());
}

TEST_F(Dispatcher, ParameterPropertiesByType) {
  VstParameterProperties props{};
  plug->Dispatch(effGetParameterProperties, KitTestPlug::kBypass, 0, &props);
  EXPECT_EQ(props.flags, kVstParameterIsSwitch);
  props = {};
  plug->Dispatch(effGetParameterProperties, KitTestPlug::kTranspose, 0, &props);
  EXPECT_EQ(props.flags, kVstParameterUsesFloatStep);
  // Transpose runs from -12 to 12, a span of 24 whole steps, so one step is 1/24 of the normalized
  // range.
  EXPECT_FLOAT_EQ(props.stepFloat, 1.0f / 24.0f);
  EXPECT_FLOAT_EQ(props.largeStepFloat, 1.0f / 24.0f);
  // The odd starting value proves that a continuous parameter has its flags actively cleared to 0
  // rather than skipped.
  props.flags = 77;
  plug->Dispatch(effGetParameterProperties, KitTestPlug::kGain, 0, &props);
  EXPECT_EQ(props.flags, 0);
  EXPECT_EQ(plug->Dispatch(effGetParameterProperties, 99, 0, &props), 1);
}

// The second effOpen does not query the host again, so one product string call and one
// HostIdentified event remain, but the five parameters are announced anew, giving ten entries.
TEST_F(Dispatcher, OpenIdentifiesTheHostOnceAndAnnouncesEveryParameterUnderTheLock) {
  plug->Dispatch(effOpen);
  plug->Dispatch(effOpen);
  EXPECT_EQ(host.Count(audioMasterGetProductString), 1);
  EXPECT_EQ(plug->GetHost(), kHostReaper);
  EXPECT_EQ(plug->paramChanges, (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4}));
  for (bool held : plug->paramChangeHeldLock) EXPECT_TRUE(held);
  EXPECT_EQ(std::count(plug->events.begin(), plug->events.end(), "HostIdentified"), 1);
  EXPECT_EQ(plug->GetLock().lockCount(), 0);
}

TEST(HostSpecificInit, StereoLimitedHostsGetTwoInputs) {
  FakeHost host;
  // Must be set before effOpen, since that is when the host is identified and the channel counts
  // are adjusted.
  host.productString = "forte";  // a host kind that feeds only two inputs
  BarePlug plug(0, 0, "16-16");
  plug.Dispatch(effOpen);
  EXPECT_EQ(plug.GetAEffect().numInputs, 2);
  EXPECT_EQ(plug.GetAEffect().numOutputs, 16);
  // Channel indices start at 0, so index 2 is the third input, the first one beyond the two that
  // remain.
  EXPECT_FALSE(plug.IsInChannelConnected(2));
}

struct MainsCase {
  VstIntPtr value;
  std::vector<std::string> events;
};

void PrintTo(const MainsCase& c, std::ostream* os) { *os << (c.value ? "on" : "off"); }

class MainsChanged : public Dispatcher, public testing::WithParamInterface<MainsCase> {};

// Activate is called in both directions. Switching off calls it before Reset, and the event list
// fixes that order.
TEST_P(MainsChanged, ActivatesAndResetsOnlyWhenSwitchedOff) {
  plug->Dispatch(effMainsChanged, 0, GetParam().value);
  EXPECT_EQ(plug->events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(Table, MainsChanged,
                         testing::Values(MainsCase{0, {"Activate(false)", "Reset"}},
                                         MainsCase{1, {"Activate(true)"}}),
                         gridlark::cases::ByPrintedCase());

TEST_F(Dispatcher, SampleRateAndBlockSizeResetThePlugIn) {
  // The sample rate travels in the float argument and the block size in the integer value
  // argument. Each change causes its own Reset.
  plug->Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  plug->Dispatch(effSetBlockSize, 0, 256);
  EXPECT_EQ(plug->GetSampleRate(), 48000.0);
  EXPECT_EQ(plug->GetBlockSize(), 256);
  EXPECT_EQ(plug->events, (std::vector<std::string>{"Reset", "Reset"}));
}

// Pins given a label in the plug-in use it, and the rest get a numbered name counted from 1, so
// input index 15 reads "Input 16". Indices 16 and -1 and a null record answer 0.
TEST_F(Dispatcher, PinProperties) {
  VstPinProperties pin{};
  EXPECT_EQ(plug->Dispatch(effGetInputProperties, 0, 0, &pin), 1);
  EXPECT_EQ(pin.flags, kVstPinIsActive | kVstPinIsStereo);
  EXPECT_STREQ(pin.label, "Main L");
  EXPECT_EQ(plug->Dispatch(effGetInputProperties, 15, 0, &pin), 1);
  EXPECT_EQ(pin.flags, kVstPinIsActive);
  EXPECT_STREQ(pin.label, "Input 16");
  EXPECT_EQ(plug->Dispatch(effGetOutputProperties, 1, 0, &pin), 1);
  EXPECT_STREQ(pin.label, "Output 2");
  EXPECT_EQ(plug->Dispatch(effGetInputProperties, 16, 0, &pin), 0);
  EXPECT_EQ(plug->Dispatch(effGetOutputProperties, -1, 0, &pin), 0);
  EXPECT_EQ(plug->Dispatch(effGetInputProperties, 0), 0);
}

struct CanDoCase {
  const char* capability;
  VstIntPtr answer;
};

void PrintTo(const CanDoCase& c, std::ostream* os) { *os << c.capability; }

class CanDo : public Dispatcher, public testing::WithParamInterface<CanDoCase> {};

TEST_P(CanDo, Answer) {
  EXPECT_EQ(plug->Dispatch(effCanDo, 0, 0, const_cast<char*>(GetParam().capability)), GetParam().answer)
      << GetParam().capability;
}

// The two Cockos capabilities are confirmed with a marker value instead of 1, and "bypass" shows
// that an unsupported name gets 0.
INSTANTIATE_TEST_SUITE_P(Table, CanDo,
                         testing::Values(CanDoCase{"receiveVstTimeInfo", 1}, CanDoCase{"sendVstEvents", 1},
                                         CanDoCase{"sendVstMidiEvent", 1}, CanDoCase{"receiveVstEvents", 1},
                                         CanDoCase{"receiveVstMidiEvent", 1},
                                         CanDoCase{"hasCockosExtensions", 0xBEEF0000},
                                         CanDoCase{"hasCockosViewAsConfig", 0xBEEF0000}, CanDoCase{"bypass", 0}),
                         gridlark::cases::ByPrintedCase());

TEST(CanDoWithoutMidi, MidiCapabilitiesAreRefused) {
  FakeHost host;
  BarePlug plug(0, 0);
  EXPECT_EQ(plug.Dispatch(effCanDo, 0, 0, const_cast<char*>("receiveVstMidiEvent")), 0);
  EXPECT_EQ(plug.Dispatch(effCanDo), 0);
  // Each question sets a bit of its own, so after both have been asked the stored extension flags
  // are 3. The plug-in learns of the host's support from being asked.
  plug.Dispatch(effCanDo, 0, 0, const_cast<char*>("hasCockosViewAsConfig"));
  plug.Dispatch(effCanDo, 0, 0, const_cast<char*>("hasCockosExtensions"));
  EXPECT_EQ(plug.GetCockosExtensions(), 3);
}

// Request 7 turns a normalized value into display text: 0.5 of the mode range 0 to 2 is 1, "Warm",
// and 0.25 of the gain range 0 to 2 is "0.50". A bad index is still acknowledged but leaves the
// text alone; a null buffer is not acknowledged. Request 8 confirms stepped parameters only.
TEST_F(Dispatcher, VendorSpecificFormatsValuesAndTellsSteppedParameters) {
  char text[64] = "untouched";
  EXPECT_EQ(plug->Dispatch(effVendorSpecific, 7, KitTestPlug::kMode, text, 0.5f), 0xBEEF);
  EXPECT_STREQ(text, "Warm");
  EXPECT_EQ(plug->Dispatch(effVendorSpecific, 7, KitTestPlug::kGain, text, 0.25f), 0xBEEF);
  EXPECT_STREQ(text, "0.50");
  std::strcpy(text, "untouched");
  EXPECT_EQ(plug->Dispatch(effVendorSpecific, 7, 99, text, 0.5f), 0xBEEF);
  EXPECT_STREQ(text, "untouched");
  EXPECT_EQ(plug->Dispatch(effVendorSpecific, 7, 0, nullptr, 0.5f), 0);

  EXPECT_EQ(plug->Dispatch(effVendorSpecific, 8, KitTestPlug::kMode), 0xBEEF);
  EXPECT_EQ(plug->Dispatch(effVendorSpecific, 8, KitTestPlug::kGain), 0);
  EXPECT_EQ(plug->Dispatch(effVendorSpecific, 8, 99), 0);
  EXPECT_EQ(plug->Dispatch(effVendorSpecific, 3, 0), 0);
}

TEST_F(Dispatcher, MidiKeyNames) {
  MidiKeyName key{};
  key.thisKeyNumber = 60;
  EXPECT_EQ(plug->Dispatch(effGetMidiKeyName, 0, 0, &key), 1);
  EXPECT_STREQ(key.keyName, "Middle C");
  // The same record still holds "Middle C" from the previous call, so the empty string below shows
  // that a key without a name clears the old text.
  key.thisKeyNumber = 61;
  EXPECT_EQ(plug->Dispatch(effGetMidiKeyName, 0, 0, &key), 0);
  EXPECT_STREQ(key.keyName, "");
  EXPECT_EQ(plug->Dispatch(effGetMidiKeyName), 0);
}

TEST_F(Dispatcher, SpeakerArrangementsConnectTheFirstChannels) {
  VstSpeakerArrangement in{}, out{};
  in.numChannels = 2;
  out.numChannels = 4;
  // The input arrangement travels as an integer in the value argument and the output arrangement
  // in the pointer argument. Two inputs and four outputs connect indices 0 to 1 and 0 to 3.
  EXPECT_EQ(plug->Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&in), &out), 1);
  EXPECT_TRUE(plug->IsInChannelConnected(1));
  EXPECT_FALSE(plug->IsInChannelConnected(2));
  EXPECT_TRUE(plug->IsOutChannelConnected(3));
  EXPECT_FALSE(plug->IsOutChannelConnected(4));

  VstSpeakerArrangement* gotIn = nullptr;
  VstSpeakerArrangement* gotOut = nullptr;
  EXPECT_EQ(plug->Dispatch(effGetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&gotIn), &gotOut), 1);
  ASSERT_NE(gotIn, nullptr);
  ASSERT_NE(gotOut, nullptr);
  // The arrangement reported back covers the full 16 channels of the plug-in, not the two that
  // were just connected.
  EXPECT_EQ(gotIn->numChannels, 16);
  EXPECT_EQ(gotIn->type, kSpeakerArrUserDefined);
}

// Until graphics are attached the editor opcodes answer 0. Attaching sets the editor flag in the
// effect record, and the fixture's own address then serves as a non-null window handle.
TEST_F(Dispatcher, EditorOpcodesNeedAGui) {
  ERect* rect = nullptr;
  EXPECT_EQ(plug->Dispatch(effEditGetRect, 0, 0, &rect), 0);
  EXPECT_EQ(plug->Dispatch(effEditOpen, 0, 0, this), 0);
  EXPECT_EQ(plug->Dispatch(effEditClose), 0);

  auto* gui = new FakeGraphics(plug, 300, 200);
  plug->AttachGraphics(gui);
  EXPECT_EQ(effect->flags & effFlagsHasEditor, effFlagsHasEditor);
  EXPECT_EQ(plug->Dispatch(effEditGetRect, 0, 0, &rect), 1);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->right, 300);
  EXPECT_EQ(rect->bottom, 200);
  EXPECT_EQ(plug->Dispatch(effEditOpen, 0, 0, nullptr), 0);  // no window was made
  EXPECT_EQ(plug->Dispatch(effEditOpen, 0, 0, this), 1);
  EXPECT_EQ(gui->window, this);
  EXPECT_EQ(plug->Dispatch(effEditClose), 1);
  EXPECT_EQ(gui->closes, 1);
  // The failed open with a null window leaves no trace here: only the successful open and the
  // close are reported to the plug-in.
  EXPECT_EQ(plug->events, (std::vector<std::string>{"GUIOpen", "GUIClose"}));
}

TEST_F(Dispatcher, IdleOpcodesCallOnIdle) {
  EXPECT_EQ(plug->Dispatch(effEditIdle), 0);
  EXPECT_EQ(plug->Dispatch(effIdle), 0);
  EXPECT_EQ(plug->events, (std::vector<std::string>{"Idle", "Idle"}));
}

// Inside the callback the lock is held, so deferOrRun must queue the task. It runs once the lock
// count is back to 0, which puts "idle" first.
TEST_F(Dispatcher, TasksDeferredInsideACallbackRunWhenItReturns) {
  std::vector<std::string> order;
  plug->onIdle = [&] {
    plug->GetLock().deferOrRun([&] {
      order.push_back("task with lock count " + std::to_string(plug->GetLock().lockCount()));
    });
    order.push_back("idle");
  };
  plug->Dispatch(effEditIdle);
  EXPECT_EQ(order, (std::vector<std::string>{"idle", "task with lock count 0"}));
}

// --- Programs.

TEST_F(Dispatcher, ProgramsSwitchNameAndReport) {
  EXPECT_EQ(Text(effGetProgramName), "Unity");
  plug->Dispatch(effSetProgram, 0, 1);
  EXPECT_EQ(plug->Dispatch(effGetProgram), 1);
  EXPECT_DOUBLE_EQ(plug->GetParam(KitTestPlug::kGain)->Value(), 0.5);
  EXPECT_EQ(Text(effGetProgramName), "Half and hot");

  char name[256] = "";
  EXPECT_EQ(plug->Dispatch(effGetProgramNameIndexed, 0, 0, name), 1);
  EXPECT_STREQ(name, "Unity");
  EXPECT_EQ(plug->Dispatch(effGetProgramNameIndexed, 7, 0, name), 0);
  // For a bad index the old name is wiped as well as the answer being 0, so a host that ignores
  // the answer does not show "Unity" again.
  EXPECT_STREQ(name, "");
  EXPECT_EQ(plug->Dispatch(effGetProgramNameIndexed, 0), 0);

  plug->Dispatch(effSetProgramName, 0, 0, const_cast<char*>("Renamed"));
  EXPECT_EQ(Text(effGetProgramName), "Renamed");
  plug->Dispatch(effSetProgram, 0, 99);  // out of range: stays
  EXPECT_EQ(plug->Dispatch(effGetProgram), 1);
}

TEST(ProgramsWithoutPresets, TheOneProgramHasAnEmptyName) {
  FakeHost host;
  BarePlug plug(3, 0);
  char name[256];
  // The garbage proves that the name is really overwritten with an empty string although the
  // answer is 0.
  std::strcpy(name, "garbage");
  EXPECT_EQ(plug.Dispatch(effGetProgramName, 0, 0, name), 0);
  EXPECT_STREQ(name, "");
  std::strcpy(name, "garbage");
  EXPECT_EQ(plug.Dispatch(effGetProgramNameIndexed, 0, 0, name), 0);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(plug.Dispatch(effGetProgramName), 0);
  plug.Dispatch(effSetProgram, 0, 0);
  plug.Dispatch(effSetProgramName, 0, 0, const_cast<char*>("x"));
  EXPECT_EQ(plug.Dispatch(effGetProgram), 0);
}

// --- Exceptions never reach the host.

TEST_F(Dispatcher, ExceptionsStayInsideTheCallbacksAndReleaseTheLock) {
  plug->throwOnIdle = true;
  EXPECT_EQ(plug->Dispatch(effEditIdle), 0);
  EXPECT_EQ(plug->GetLock().lockCount(), 0);

  plug->throwOnParamChange = true;
  effect->setParameter(effect, 0, 0.5f);
  EXPECT_EQ(plug->GetLock().lockCount(), 0);
  // Opening announces the parameters, so the throwing parameter callback is reached a second time
  // here, through the dispatcher.
  EXPECT_EQ(plug->Dispatch(effOpen), 0);
  EXPECT_EQ(plug->GetLock().lockCount(), 0);

  plug->throwOnProcess = true;
  // The process calls pass zero frames, so the null channel pointers are never read for samples.
  // The arrays have 16 entries to match the plug-in's channel count.
  float* none[16] = {};
  double* noneD[16] = {};
  effect->processReplacing(effect, none, none, 0);
  effect->processDoubleReplacing(effect, noneD, noneD, 0);
  effect->process(effect, none, none, 0);
  EXPECT_EQ(plug->GetLock().lockCount(), 0);
}

// The record is zeroed, so it has neither a plug-in object nor function pointers; the static
// callbacks are therefore called by name and must check the object first.
TEST(DispatcherWithoutObject, AnswersZero) {
  AEffect effect{};
  EXPECT_EQ(IPlugVST::VSTDispatcher(&effect, effIdentify, 0, 0, nullptr, 0.0f), 0);
  EXPECT_EQ(IPlugVST::VSTGetParameter(&effect, 0), 0.0f);
}

// --- Parameter callbacks and host notifications.

TEST_F(Dispatcher, HostParameterAccessIsNormalisedAndDoesNotEchoToTheHost) {
  // Normalized 0.75 maps to -12 + 0.75 * 24 = 6. The host made this change itself, so no automate
  // call may go back to it.
  effect->setParameter(effect, KitTestPlug::kTranspose, 0.75f);
  EXPECT_DOUBLE_EQ(plug->GetParam(KitTestPlug::kTranspose)->Value(), 6.0);
  EXPECT_FLOAT_EQ(effect->getParameter(effect, KitTestPlug::kTranspose), 0.75f);
  EXPECT_EQ(plug->paramChanges, std::vector<int>{KitTestPlug::kTranspose});
  EXPECT_TRUE(plug->paramChangeHeldLock[0]);
  EXPECT_EQ(host.Count(audioMasterAutomate), 0);

  effect->setParameter(effect, 99, 0.5f);
  EXPECT_EQ(effect->getParameter(effect, 99), 0.0f);
  EXPECT_EQ(plug->paramChanges.size(), 1u);
}

// The opposite direction from host access: a change made in the editor has to be reported to the
// host, once and as a normalized value, and the plug-in's own callback still runs under the lock.
TEST_F(Dispatcher, GuiChangesReachTheHostAsAutomation) {
  plug->SetParameterFromGUI(KitTestPlug::kBypass, 1.0);
  EXPECT_TRUE(plug->GetParam(KitTestPlug::kBypass)->Bool());
  // ASSERT stops the test here if nothing was logged, because the next lines index the first call.
  ASSERT_EQ(host.Count(audioMasterAutomate), 1);
  EXPECT_EQ(host.CallsOf(audioMasterAutomate)[0].index, KitTestPlug::kBypass);
  EXPECT_FLOAT_EQ(host.CallsOf(audioMasterAutomate)[0].opt, 1.0f);
  EXPECT_EQ(plug->paramChanges, std::vector<int>{KitTestPlug::kBypass});
  EXPECT_TRUE(plug->paramChangeHeldLock[0]);

  plug->BeginInformHostOfParamChange(3);
  plug->EndInformHostOfParamChange(3);
  plug->InformHostOfProgramChange();
  EXPECT_EQ(host.CallsOf(audioMasterBeginEdit)[0].index, 3);
  EXPECT_EQ(host.CallsOf(audioMasterEndEdit)[0].index, 3);
  EXPECT_EQ(host.Count(audioMasterUpdateDisplay), 1);
}

TEST_F(Dispatcher, LatencyReachesTheEffectRecord) {
  plug->SetLatency(128);
  // The host reads latency from the effect record, so SetLatency has to keep it equal to the
  // plug-in's own figure.
  EXPECT_EQ(effect->initialDelay, 128);
  EXPECT_EQ(plug->GetLatency(), 128);
}

TEST_F(Dispatcher, RenderingOfflineIsAskedOfTheHost) {
  EXPECT_FALSE(plug->IsRenderingOffline());
  // Changing the level between the two calls shows that the host is asked each time and the first
  // answer is not kept.
  host.processLevel = kVstProcessLevelOffline;
  EXPECT_TRUE(plug->IsRenderingOffline());
}
