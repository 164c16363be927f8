/*
 * Tests what the simulated host answers and records when a plug-in calls its callback. Most tests
 * load the fixture plug-in and use vendor-specific dispatches to make it call the host, then
 * compare the answer or the instance's log. A few call the callback directly with a null effect.
 * Settings used while the plug-in loads must be in place before loadFixture, and tests that
 * compare whole logs clear them afterwards, since loading leaves records too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "tests/sim/host/SimTestSupport.h"

namespace {

using sim::HostCall;
using sim::HostCallKind;
using sim::MidiOut;
using sim::SysExOut;
using simtest::loadFixture;
using simtest::reportOf;
using testing::ElementsAre;

// Has a recognisable result, so a test can tell that the plug-in really called the function it
// looked up.
int playStateFunction() { return 5; }

// Calls the host as a plug-in would that does not know its effect yet. The callback takes no host
// argument, so the host has to be found by other means: here it is the one that currently exists.
VstIntPtr callHost(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr) {
  return sim::Host::callback()(nullptr, opcode, index, value, ptr, 0.0f);
}

TEST(HostCallback, EntryTimeQuestionsGetReapersAnswersAndCountForTheLoadingInstance) {
  sim::Host host;
  auto plugin = loadFixture(host);

  const fixture::Report report = reportOf(*plugin);
  EXPECT_STREQ(report.productAtEntry, "REAPER");
  EXPECT_EQ(report.vendorVersionAtEntry, sim::Host::kDefaultVendorVersion);
  EXPECT_EQ(report.vstVersionAtEntry, 2400);
  // One call came with a null effect, one with the effect not yet returned.
  EXPECT_EQ(plugin->log().count(HostCallKind::IOChanged), 1);
  EXPECT_EQ(plugin->log().count(HostCallKind::UpdateDisplay), 1);
  // Even the call with the null effect was credited to the instance being loaded, which leaves
  // nothing for the host's own log.
  EXPECT_TRUE(host.unattributedLog().calls.empty());
}

TEST(HostCallback, CanPretendToBeAnotherHost) {
  sim::Host host;
  // Both settings come before the load because the fixture asks for them in its entry function.
  host.setProductString("Some Other Host");
  host.setVendorVersion(51600);
  auto plugin = loadFixture(host);
  EXPECT_STREQ(reportOf(*plugin).productAtEntry, "Some Other Host");
  EXPECT_EQ(reportOf(*plugin).vendorVersionAtEntry, 51600);
}

TEST(HostCallback, PlainQuestionsAreAnsweredFromTheHostSettings) {
  sim::Host host;
  host.setSampleRate(96000.0);
  host.setBlockSize(128);
  char vendor[64] = {};
  EXPECT_EQ(callHost(audioMasterVersion), 2400);
  EXPECT_EQ(callHost(audioMasterGetSampleRate), 96000);
  EXPECT_EQ(callHost(audioMasterGetBlockSize), 128);
  EXPECT_EQ(callHost(audioMasterCanDo, 0, 0, const_cast<char*>("sendVstMidiEvent")), 1);
  EXPECT_EQ(callHost(audioMasterCanDo, 0, 0, const_cast<char*>("somethingElse")), 0);
  // The value set for a capability comes back as it is, not reduced to yes or no.
  host.setCanDo("somethingElse", 0xBEEF);
  EXPECT_EQ(callHost(audioMasterCanDo, 0, 0, const_cast<char*>("somethingElse")), 0xBEEF);
  EXPECT_EQ(callHost(audioMasterGetVendorString, 0, 0, vendor), 1);
  EXPECT_STRNE(vendor, "");
}

TEST(HostCallback, CallsWithNoKnownEffectAreRecordedByTheCurrentHost) {
  sim::Host host;
  // No plug-in is being loaded here, so the null effect cannot be credited to an instance and the
  // call ends up in the host's unattributed log.
  callHost(audioMasterAutomate, 4);
  EXPECT_EQ(host.unattributedLog().count(HostCallKind::Automate), 1);
}

TEST(HostCallback, ApiLookupGoesThroughTheResolver) {
  sim::Host host;
  std::vector<std::string> asked;
  host.setApiResolver([&](const char* name) -> void* {
    asked.push_back(name);
    return std::strcmp(name, "GetPlayState") == 0 ? reinterpret_cast<void*>(&playStateFunction) : nullptr;
  });
  auto plugin = loadFixture(host);

  // The 5 comes from playStateFunction, so the fixture has called the address that the resolver
  // gave it.
  EXPECT_EQ(reportOf(*plugin).apiAnswerAtEntry, 5);
  EXPECT_EQ(plugin->dispatch(effVendorSpecific, fixture::kLookUpApi, 0, const_cast<char*>("GetPlayState")),
            reinterpret_cast<VstIntPtr>(&playStateFunction));
  EXPECT_EQ(plugin->dispatch(effVendorSpecific, fixture::kLookUpApi, 0, const_cast<char*>("NoSuchFunction")), 0);
  // The first lookup was made by the fixture at its entry, during the load, and the other two by
  // the dispatches above. The resolver is asked again for a name it has already answered.
  EXPECT_THAT(asked, ElementsAre("GetPlayState", "GetPlayState", "NoSuchFunction"));
}

TEST(HostCallback, ApiLookupWithoutAResolverAnswersNull) {
  sim::Host host;
  auto plugin = loadFixture(host);
  EXPECT_EQ(reportOf(*plugin).apiAnswerAtEntry, -1);
}

// Sends the wanted flags as the dispatch value and has the fixture fill info with the host's
// reply. Info starts zeroed.
VstTimeInfo askTime(sim::Plugin& plugin, VstInt32 flags) {
  VstTimeInfo info{};
  EXPECT_EQ(plugin.dispatch(effVendorSpecific, fixture::kAskTime, flags, &info), 1);
  return info;
}

TEST(HostCallback, TimeInfoComesFromTheScriptedTransportLimitedToTheRequestedFields) {
  sim::Host host;
  sim::Transport transport;
  transport.playing = true;
  transport.looping = true;
  // The scripted values are deliberately independent. At 44100 Hz, 88200 samples are 2 seconds,
  // which at tempo 90 would be 3 quarter notes, yet the position stays at 8.5: the host passes on
  // what was scripted and derives nothing.
  transport.samplePos = 88200.0;
  transport.ppqPos = 8.5;
  transport.tempo = 90.0;
  transport.timeSigNumerator = 3;
  transport.timeSigDenominator = 4;
  host.setTransport(transport);
  auto plugin = loadFixture(host);

  const VstTimeInfo tempoAndPosition = askTime(*plugin, kVstTempoValid | kVstPpqPosValid);
  // Sample position and sample rate arrive without a flag asking for them. The rate is the host's
  // default, since this test sets none.
  EXPECT_EQ(tempoAndPosition.samplePos, 88200.0);
  EXPECT_EQ(tempoAndPosition.sampleRate, 44100.0);
  EXPECT_EQ(tempoAndPosition.tempo, 90.0);
  EXPECT_EQ(tempoAndPosition.ppqPos, 8.5);
  // The time signature was scripted but not requested, so it stays zero and its valid flag is
  // missing below. The playing and looping flags are reported without being requested.
  EXPECT_EQ(tempoAndPosition.timeSigNumerator, 0);
  EXPECT_EQ(tempoAndPosition.flags,
            kVstTransportPlaying | kVstTransportCycleActive | kVstTempoValid | kVstPpqPosValid);

  const VstTimeInfo signatureOnly = askTime(*plugin, kVstTimeSigValid);
  EXPECT_EQ(signatureOnly.timeSigNumerator, 3);
  EXPECT_EQ(signatureOnly.timeSigDenominator, 4);
  EXPECT_EQ(signatureOnly.tempo, 0.0);
  EXPECT_EQ(signatureOnly.flags, kVstTransportPlaying | kVstTransportCycleActive | kVstTimeSigValid);
}

TEST(HostCallback, AnInstalledTimeProviderAnswersPerEffect) {
  sim::Host host;
  auto plugin = loadFixture(host);
  AEffect* askedFor = nullptr;
  host.setTimeInfoProvider([&](AEffect* effect) {
    askedFor = effect;
    VstTimeInfo info{};
    info.samplePos = 1234.0;
    info.tempo = 140.0;
    // Offers more than will be requested. The host masks the provider's flags with the request, so
    // the bars flag is gone from the reply.
    info.flags = kVstTempoValid | kVstBarsValid;
    return info;
  });

  const VstTimeInfo info = askTime(*plugin, kVstTempoValid);
  // The provider is told which effect is asking, so it could answer differently for each instance.
  EXPECT_EQ(askedFor, plugin->effect());
  EXPECT_EQ(info.samplePos, 1234.0);
  EXPECT_EQ(info.tempo, 140.0);
  EXPECT_EQ(info.flags, kVstTempoValid);
}

TEST(HostCallback, ProcessLevelIsRealtimeOnlyOnTheAudioThread) {
  sim::Host host;
  auto plugin = loadFixture(host);
  auto levelOnAudioThread = [&] {
    VstIntPtr level = 0;
    // Because run waits for the work, level is set before it is returned.
    host.audioThread().run([&] { level = plugin->dispatch(effVendorSpecific, fixture::kProcessLevel); });
    return level;
  };

  EXPECT_EQ(plugin->dispatch(effVendorSpecific, fixture::kProcessLevel), kVstProcessLevelUser);
  EXPECT_EQ(levelOnAudioThread(), kVstProcessLevelRealtime);
  host.setOfflineRendering(true);
  // Offline rendering takes precedence over the realtime level, though the call comes from the
  // same audio thread as before.
  EXPECT_EQ(levelOnAudioThread(), kVstProcessLevelOffline);
}

TEST(HostCallback, RecordsAnEditGestureInOrder) {
  sim::Host host;
  auto plugin = loadFixture(host);
  // Drops what loading recorded, so that the exact comparison below sees just this gesture.
  plugin->clearLog();
  plugin->dispatch(effVendorSpecific, fixture::kAutomate, 3, nullptr, 0.25f);

  EXPECT_THAT(plugin->log().calls, ElementsAre(HostCall{HostCallKind::BeginEdit, 3},
                                               HostCall{HostCallKind::Automate, 3, 0.25},
                                               HostCall{HostCallKind::EndEdit, 3}));
}

TEST(HostCallback, ParameterListNoticesAreRecordedAndForwarded) {
  std::vector<std::tuple<AEffect*, int, int>> forwarded;
  sim::Host host;
  auto plugin = loadFixture(host);
  host.setParamListHook([&](AEffect* effect, int first, int count) { forwarded.emplace_back(effect, first, count); });
  plugin->clearLog();

  // The fixture takes the first parameter's number from the dispatch value and the count from the
  // float argument. The count is signed: the second notice covers -20 parameters from 1540, and
  // the sign must survive both in the log and in the hook.
  plugin->dispatch(effVendorSpecific, fixture::kNoticeParams, 100, nullptr, 20.0f);
  plugin->dispatch(effVendorSpecific, fixture::kNoticeParams, 1540, nullptr, -20.0f);

  EXPECT_THAT(plugin->log().calls, ElementsAre(HostCall{HostCallKind::ParamListChanged, 0, 0.0, 100, 20},
                                               HostCall{HostCallKind::ParamListChanged, 0, 0.0, 1540, -20}));
  EXPECT_THAT(forwarded, ElementsAre(std::make_tuple(plugin->effect(), 100, 20),
                                     std::make_tuple(plugin->effect(), 1540, -20)));
}

TEST(HostCallback, OtherVendorSpecificCallsAreRecordedAndAnsweredByTheHook) {
  sim::Host host;
  auto plugin = loadFixture(host);
  // Without a hook the answer is 0.
  EXPECT_EQ(plugin->dispatch(effVendorSpecific, fixture::kOtherVendorCall), 0);

  host.setVendorSpecificHook([](AEffect*, VstInt32 index, VstIntPtr value, void*, float) { return index + value; });
  plugin->clearLog();
  // The fixture calls with index 77 and value 5, and the hook adds them: 77 + 5 = 82. The call is
  // recorded whether or not a hook answers it.
  EXPECT_EQ(plugin->dispatch(effVendorSpecific, fixture::kOtherVendorCall), 82);
  EXPECT_THAT(plugin->log().calls, ElementsAre(HostCall{HostCallKind::VendorSpecific, 77, 5.0}));
}

TEST(HostCallback, MidiAndSysExSentByThePluginAreCopiedWithTheirOffsets) {
  sim::Host host;
  auto plugin = loadFixture(host);
  sim::VstEventList events;
  // Mixes both kinds of event, which the log keeps in separate lists. Offset 511 is the last frame
  // of a default block of 512.
  events.addMidi(5, 0x90, 60, 100);
  events.addSysEx(9, {0xF0, 0x7E, 0x01, 0xF7});
  events.addMidi(511, 0x80, 60, 0);

  ASSERT_TRUE(plugin->sendEvents(events));
  ASSERT_TRUE(plugin->sendMidi(0xB0, 7, 127, 3));
  events.clear();  // the record must not point into the plug-in's (or our) memory

  const sim::HostLog log = plugin->log();
  // Records follow the order of sending, not the offsets: the message at offset 3 was sent last
  // and stands last.
  EXPECT_THAT(log.midiOut,
              ElementsAre(MidiOut{5, 0x90, 60, 100}, MidiOut{511, 0x80, 60, 0}, MidiOut{3, 0xB0, 7, 127}));
  EXPECT_THAT(log.sysexOut, ElementsAre(SysExOut{9, {0xF0, 0x7E, 0x01, 0xF7}}));
}

TEST(HostCallback, ObserverSeesEveryRecordedCallWithItsInstance) {
  std::vector<std::pair<sim::Plugin*, HostCallKind>> seen;  // outlives the host: closing is observed too
  sim::Host host;
  auto plugin = loadFixture(host);
  // Installed after the load, so the calls made while loading are not seen.
  host.setCallObserver([&](sim::Plugin* p, const HostCall& call) { seen.emplace_back(p, call.kind); });

  plugin->dispatch(effVendorSpecific, fixture::kAutomate, 0, nullptr, 1.0f);
  // Comes with a null effect and no load in progress, so the observer gets a null instance for it.
  callHost(audioMasterUpdateDisplay);

  EXPECT_THAT(seen, ElementsAre(std::make_pair(plugin.get(), HostCallKind::BeginEdit),
                                std::make_pair(plugin.get(), HostCallKind::Automate),
                                std::make_pair(plugin.get(), HostCallKind::EndEdit),
                                std::pair<sim::Plugin*, HostCallKind>{nullptr, HostCallKind::UpdateDisplay}));
}

}  // namespace
