// Our declarations of REAPER's interfaces against REAPER's binary layout:
// record members at REAPER's offsets, virtual functions in REAPER's slots,
// and the signatures the binding table gives the functions.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

#include "platform/reaper/ReaperApi.h"
#include "platform/reaper/ReaperInterfaces.h"

namespace {

// Records as REAPER lays them out on 64-bit builds.
static_assert(offsetof(MIDI_event_t, frame_offset) == 0 && offsetof(MIDI_event_t, size) == 4 &&
              offsetof(MIDI_event_t, midi_message) == 8);

static_assert(offsetof(PCM_source_transfer_t, time_s) == 0 && offsetof(PCM_source_transfer_t, samplerate) == 8 &&
              offsetof(PCM_source_transfer_t, nch) == 16 && offsetof(PCM_source_transfer_t, length) == 20 &&
              offsetof(PCM_source_transfer_t, samples) == 24 && offsetof(PCM_source_transfer_t, samples_out) == 32 &&
              offsetof(PCM_source_transfer_t, midi_events) == 40 &&
              offsetof(PCM_source_transfer_t, approximate_playback_latency) == 48 &&
              offsetof(PCM_source_transfer_t, absolute_time_s) == 56 &&
              offsetof(PCM_source_transfer_t, force_bpm) == 64);

// Ten members; REAPER reads all 72 bytes.
static_assert(offsetof(midi_realtime_write_struct_t, global_time) == 0 &&
              offsetof(midi_realtime_write_struct_t, global_item_time) == 8 &&
              offsetof(midi_realtime_write_struct_t, srate) == 16 &&
              offsetof(midi_realtime_write_struct_t, length) == 24 &&
              offsetof(midi_realtime_write_struct_t, overwritemode) == 28 &&
              offsetof(midi_realtime_write_struct_t, events) == 32 &&
              offsetof(midi_realtime_write_struct_t, item_playrate) == 40 &&
              offsetof(midi_realtime_write_struct_t, latency) == 48 &&
              offsetof(midi_realtime_write_struct_t, overwrite_actives) == 56 &&
              offsetof(midi_realtime_write_struct_t, do_not_quantize_past_sec) == 64 &&
              sizeof(midi_realtime_write_struct_t) == 72);

static_assert(offsetof(accelerator_register_t, translateAccel) == 0 && offsetof(accelerator_register_t, isLocal) == 8 &&
              offsetof(accelerator_register_t, user) == 16);
static_assert(offsetof(gaccel_register_t, accel) == 0 && offsetof(gaccel_register_t, desc) == 8);

// PCM_sink's one data member follows its vtable pointer.
static_assert(sizeof(PCM_sink) == 16);

static_assert(kSourceExtSetItemContext == 0x10004 && kSourceExtAddMidiEvents == 0x10005 &&
              kSourceExtSetMidiLoopLength == 0x9000C);

static_assert(std::is_same_v<ReaperFn_UpdateItemInProject, void (*)(MediaItem*)>);
static_assert(std::is_same_v<ReaperFn_GetMediaSourceParent, PCM_source* (*)(PCM_source*)>);
static_assert(std::is_same_v<ReaperFn_PCM_Source_GetSectionInfo, bool (*)(PCM_source*, double*, double*, bool*)>);
static_assert(std::is_same_v<ReaperFn_SetMediaTrackInfo_Value, bool (*)(MediaTrack*, const char*, double)>);

// The slot of a virtual function in our table: the compiler stores a virtual
// member pointer as 1 + its byte offset in the table. REAPER's compiler
// gives a virtual destructor one slot; ours would give it two, so the
// interfaces whose destructor leads declare that one slot as
// DeletingDestructor, and every slot must be REAPER's as it stands.
template <typename Member>
std::ptrdiff_t slotOf(Member member) {
  std::ptrdiff_t raw = 0;
  std::memcpy(&raw, &member, sizeof raw);
  return (raw - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

TEST(ReaperInterfaces, keep_reapers_slot_order) {
  // PCM_source: 25 slots, the destructor first.
  EXPECT_EQ(slotOf(&PCM_source::DeletingDestructor), 0);
  EXPECT_EQ(slotOf(&PCM_source::Duplicate), 1);
  EXPECT_EQ(slotOf(&PCM_source::GetType), 4);
  EXPECT_EQ(slotOf(&PCM_source::GetSource), 7);
  EXPECT_EQ(slotOf(&PCM_source::GetLength), 11);
  EXPECT_EQ(slotOf(&PCM_source::GetSamples), 16);
  EXPECT_EQ(slotOf(&PCM_source::LoadState), 19);
  EXPECT_EQ(slotOf(&PCM_source::Extended), 24);
  // PCM_sink: 14 slots, the destructor first.
  EXPECT_EQ(slotOf(&PCM_sink::DeletingDestructor), 0);
  EXPECT_EQ(slotOf(&PCM_sink::GetOutputInfoString), 1);
  EXPECT_EQ(slotOf(&PCM_sink::WriteDoubles), 9);
  EXPECT_EQ(slotOf(&PCM_sink::Extended), 13);
  // MIDI_eventlist: 6 slots, the destructor last, where its second slot
  // here moves nothing REAPER calls; REAPER frees the lists it makes.
  EXPECT_EQ(slotOf(&MIDI_eventlist::AddItem), 0);
  EXPECT_EQ(slotOf(&MIDI_eventlist::Empty), 4);
  // IReaperControlSurface: 22 slots, the destructor first.
  EXPECT_EQ(slotOf(&IReaperControlSurface::DeletingDestructor), 0);
  EXPECT_EQ(slotOf(&IReaperControlSurface::GetTypeString), 1);
  EXPECT_EQ(slotOf(&IReaperControlSurface::Run), 5);
  EXPECT_EQ(slotOf(&IReaperControlSurface::SetPlayState), 13);
  EXPECT_EQ(slotOf(&IReaperControlSurface::Extended), 21);
}

// A sink of ours that says when it goes.
class GoingSink final : public PCM_sink {
 public:
  explicit GoingSink(int* destroyed) : destroyed(destroyed) {}
  ~GoingSink() { ++*destroyed; }
  void* DeletingDestructor(unsigned int flags) override { return runDeletingDestructor(this, flags); }
  void GetOutputInfoString(char*, int) override {}
  const char* GetFileName() override { return ""; }
  int GetNumChannels() override { return 2; }
  double GetLength() override { return 0.0; }
  int64_t GetFileSize() override { return 0; }
  void WriteMIDI(MIDI_eventlist*, int, double) override {}
  void WriteDoubles(ReaSample**, int, int, int, int) override {}

  int* destroyed;
};

// What REAPER's delete does: the table's first slot, with bit 0 set to free
// the object (the leak check sees one that is not) and clear to destroy it
// in place.
TEST(ReaperInterfaces, reapers_delete_reaches_our_destructor_through_the_first_slot) {
  using FirstSlot = void* (*)(void* object, unsigned int flags);
  const auto firstSlotOf = [](PCM_sink* sink) { return (*reinterpret_cast<FirstSlot**>(sink))[0]; };
  int destroyed = 0;
  PCM_sink* sink = new GoingSink(&destroyed);
  EXPECT_EQ(firstSlotOf(sink)(sink, 1u), sink);
  EXPECT_EQ(destroyed, 1);

  alignas(GoingSink) unsigned char place[sizeof(GoingSink)];
  PCM_sink* inPlace = new (place) GoingSink(&destroyed);
  EXPECT_EQ(firstSlotOf(inPlace)(inPlace, 0u), inPlace);
  EXPECT_EQ(destroyed, 2);
}

}  // namespace
