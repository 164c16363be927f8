/*
 * Follows MIDI and system-exclusive events from the host into the plug-in and back out again.
 * Events go in through effProcessEvents, RecordingPlug keeps what reached it, and FakeHost keeps
 * copies of what was sent on. Comparing the two records shows that contents, frame offsets and
 * order survive the trip. Further tests send events directly and feed in a damaged one.
 */
#include "tests/kit/TestPlugs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Starts with the same fields as VstEvents but has room for five pointers, so a longer list can be
// built on the stack.
struct EventList {
  VstInt32 numEvents;
  VstIntPtr reserved;
  VstEvent* events[5];
};

}  // namespace

TEST(MidiEvents, HostEventsReachThePlugInAndPassThroughToTheHost) {
  FakeHost host;
  RecordingPlug plug;

  VstMidiEvent noteOn{};
  noteOn.type = kVstMidiType;
  noteOn.byteSize = sizeof(VstMidiEvent);
  noteOn.deltaFrames = 17;
  noteOn.midiData[0] = static_cast<char>(0x91);
  noteOn.midiData[1] = 60;
  noteOn.midiData[2] = 100;

  char dump[] = {static_cast<char>(0xF0), 0x7E, 0x01, static_cast<char>(0xF7)};
  VstMidiSysexEvent sysex{};
  sysex.type = kVstSysExType;
  sysex.byteSize = sizeof(VstMidiSysexEvent);
  sysex.deltaFrames = 3;
  sysex.dumpBytes = sizeof(dump);
  sysex.sysexDump = dump;

  VstEvent other{};
  other.type = 3;

  // The null entry and the event of another type sit between the two valid ones, so the loop has
  // to skip them and carry on to reach the last.
  EventList list{4, 0, {reinterpret_cast<VstEvent*>(&noteOn), nullptr, &other, reinterpret_cast<VstEvent*>(&sysex)}};
  EXPECT_EQ(plug.Dispatch(effProcessEvents, 0, 0, &list), 1);

  ASSERT_EQ(plug.midiIn.size(), 1u);
  EXPECT_EQ(plug.midiIn[0], IMidiMsg(17, 0x91, 60, 100));
  ASSERT_EQ(plug.sysExIn.size(), 1u);
  EXPECT_EQ(plug.sysExIn[0], (std::vector<uint8_t>{0xF0, 0x7E, 0x01, 0xF7}));

  ASSERT_EQ(host.sentEvents.size(), 2u);
  const SentEvent& midiOut = host.sentEvents[0];
  EXPECT_EQ(midiOut.type, kVstMidiType);
  EXPECT_EQ(midiOut.byteSize, 32);
  EXPECT_EQ(midiOut.deltaFrames, 17);
  EXPECT_EQ(midiOut.bytes, (std::vector<uint8_t>{0x91, 60, 100, 0}));
  const SentEvent& sysexOut = host.sentEvents[1];
  EXPECT_EQ(sysexOut.type, kVstSysExType);
  // The size of the VST structure with eight-byte pointers, not the length of the dump, which is
  // 4.
  EXPECT_EQ(sysexOut.byteSize, 48);
  EXPECT_EQ(sysexOut.deltaFrames, 3);
  EXPECT_EQ(sysexOut.bytes, plug.sysExIn[0]);

  // Without a list the dispatcher answers 0 instead of 1.
  EXPECT_EQ(plug.Dispatch(effProcessEvents), 0);
}

TEST(MidiEvents, SendingAnswersWhetherTheHostTookTheEvent) {
  FakeHost host;
  RecordingPlug plug;
  IMidiMsg msg;
  msg.MakeControlChangeMsg(7, 1.0, 2);
  EXPECT_TRUE(plug.SendMidiMsg(msg));
  // Channel 2 goes into the low half of the status byte, 0xB0 + 2, and the full value 1.0 becomes
  // 127.
  EXPECT_EQ(host.sentEvents.back().bytes, (std::vector<uint8_t>{0xB2, 7, 127, 0}));

  const uint8_t bytes[] = {0xF0, 0xF7};
  EXPECT_TRUE(plug.SendSysEx(ISysEx(5, bytes, 2)));
  EXPECT_EQ(host.sentEvents.back().deltaFrames, 5);
}

TEST(MidiEvents, DamagedSysExEventsAreSkipped) {
  FakeHost host;
  RecordingPlug plug;
  VstMidiSysexEvent bad{};
  bad.type = kVstSysExType;
  bad.dumpBytes = 10;  // but no dump
  EventList list{1, 0, {reinterpret_cast<VstEvent*>(&bad)}};
  // The call still succeeds: one unusable event does not make the list fail.
  EXPECT_EQ(plug.Dispatch(effProcessEvents, 0, 0, &list), 1);
  EXPECT_TRUE(plug.sysExIn.empty());
}
