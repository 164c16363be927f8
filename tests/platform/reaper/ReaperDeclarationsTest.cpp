// Our declarations of REAPER's interfaces against REAPER's binary layout:
// record members at REAPER's offsets, virtual functions in REAPER's slots,
// and the signatures the binding table gives the functions.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/reaper/ReaperApi.h"
#include "platform/reaper/ReaperInterfaces.h"

namespace {

// Records as REAPER lays them out on 64-bit builds.
static_assert(offsetof(MIDI_event_t, frame_offset) == 0 && offsetof(MIDI_event_t, size) == 4 &&
              offsetof(MIDI_event_t, midi_message) == 8);

// nch and length sit four bytes apart and together fill bytes 16 to 23, so the samples pointer
// starts at 24 without padding.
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

// translateAccel is a pointer and fills the first eight bytes; user starts on the next eight-byte
// boundary after isLocal.
static_assert(offsetof(accelerator_register_t, translateAccel) == 0 && offsetof(accelerator_register_t, isLocal) == 8 &&
              offsetof(accelerator_register_t, user) == 16);
static_assert(offsetof(gaccel_register_t, accel) == 0 && offsetof(gaccel_register_t, desc) == 8);

// PCM_sink's one data member follows its vtable pointer.
static_assert(sizeof(PCM_sink) == 16);

// A changed constant would still compile wherever it is used, so the values are pinned here just
// as the offsets are.
static_assert(kSourceExtSetItemContext == 0x10004 && kSourceExtAddMidiEvents == 0x10005 &&
              kSourceExtSetMidiStartAndEnd == 0x9000C);

// is_same_v allows no conversion: a bool result declared as int, or a missing const, stops the
// build.
static_assert(std::is_same_v<ReaperFn_UpdateItemInProject, void (*)(MediaItem*)>);
static_assert(std::is_same_v<ReaperFn_GetMediaSourceParent, PCM_source* (*)(PCM_source*)>);
static_assert(std::is_same_v<ReaperFn_PCM_Source_GetSectionInfo, bool (*)(PCM_source*, double*, double*, bool*)>);
static_assert(std::is_same_v<ReaperFn_SetMediaTrackInfo_Value, bool (*)(MediaTrack*, const char*, double)>);

// The slot of a virtual function in our table: the compiler stores a virtual
// member pointer as 1 + its byte offset in the table. REAPER for Windows is
// built with Microsoft's compiler, which gives a virtual destructor one slot;
// GCC and clang, MinGW-w64 included, would give it two, so our interfaces
// declare that one slot as DeletingDestructor, and every slot must be
// REAPER's as it stands.
template <typename Member>
std::ptrdiff_t slotOf(Member member) {
  // A member pointer is wider than this: under the GCC and clang ABI it is two words, the function
  // part first and a this adjustment second. Only the first word is wanted, and memcpy fetches it
  // because no cast from a member pointer to an integer exists.
  std::ptrdiff_t raw = 0;
  std::memcpy(&raw, &member, sizeof raw);
  // With eight-byte pointers, a raw value of 1 is slot 0 and 17 is (17 - 1) / 8 = slot 2.
  return (raw - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

// An interface's functions in REAPER's slot order, from slot 0.
struct SlotTable {
  // Used only to name the interface in a failure message.
  const char* interface;
  // The position in this list is the slot REAPER expects; the number in the pair is the slot our
  // declaration really has.
  std::vector<std::pair<const char*, std::ptrdiff_t>> slots;  // name, our slot
};

// Spells the name once for both the message text and the member pointer. The function must be
// virtual, or slotOf would decode a code address, and not overloaded, or its type could not be
// deduced.
#define GRIDLARK_SLOT(Interface, function) std::pair<const char*, std::ptrdiff_t>(#function, slotOf(&Interface::function))

// The order of the entries is itself the expectation, so keep it by REAPER's table and not by our
// headers; reordering both together would hide a mismatch. The deleting slot comes first in four
// of the interfaces but last, at slot 5, in MIDI_eventlist.
std::vector<SlotTable> reapersSlotTables() {
  return {
      {"PCM_source",
       {GRIDLARK_SLOT(PCM_source, DeletingDestructor), GRIDLARK_SLOT(PCM_source, Duplicate),
        GRIDLARK_SLOT(PCM_source, IsAvailable), GRIDLARK_SLOT(PCM_source, SetAvailable),
        GRIDLARK_SLOT(PCM_source, GetType), GRIDLARK_SLOT(PCM_source, GetFileName),
        GRIDLARK_SLOT(PCM_source, SetFileName), GRIDLARK_SLOT(PCM_source, GetSource),
        GRIDLARK_SLOT(PCM_source, SetSource), GRIDLARK_SLOT(PCM_source, GetNumChannels),
        GRIDLARK_SLOT(PCM_source, GetSampleRate), GRIDLARK_SLOT(PCM_source, GetLength),
        GRIDLARK_SLOT(PCM_source, GetLengthBeats), GRIDLARK_SLOT(PCM_source, GetBitsPerSample),
        GRIDLARK_SLOT(PCM_source, GetPreferredPosition), GRIDLARK_SLOT(PCM_source, PropertiesWindow),
        GRIDLARK_SLOT(PCM_source, GetSamples), GRIDLARK_SLOT(PCM_source, GetPeakInfo),
        GRIDLARK_SLOT(PCM_source, SaveState), GRIDLARK_SLOT(PCM_source, LoadState),
        GRIDLARK_SLOT(PCM_source, Peaks_Clear), GRIDLARK_SLOT(PCM_source, PeaksBuild_Begin),
        GRIDLARK_SLOT(PCM_source, PeaksBuild_Run), GRIDLARK_SLOT(PCM_source, PeaksBuild_Finish),
        GRIDLARK_SLOT(PCM_source, Extended)}},
      {"PCM_sink",
       {GRIDLARK_SLOT(PCM_sink, DeletingDestructor), GRIDLARK_SLOT(PCM_sink, GetOutputInfoString),
        GRIDLARK_SLOT(PCM_sink, GetStartTime), GRIDLARK_SLOT(PCM_sink, SetStartTime),
        GRIDLARK_SLOT(PCM_sink, GetFileName), GRIDLARK_SLOT(PCM_sink, GetNumChannels),
        GRIDLARK_SLOT(PCM_sink, GetLength), GRIDLARK_SLOT(PCM_sink, GetFileSize), GRIDLARK_SLOT(PCM_sink, WriteMIDI),
        GRIDLARK_SLOT(PCM_sink, WriteDoubles), GRIDLARK_SLOT(PCM_sink, WantMIDI),
        GRIDLARK_SLOT(PCM_sink, GetLastSecondPeaks), GRIDLARK_SLOT(PCM_sink, GetPeakInfo),
        GRIDLARK_SLOT(PCM_sink, Extended)}},
      {"IReaperControlSurface",
       {GRIDLARK_SLOT(IReaperControlSurface, DeletingDestructor), GRIDLARK_SLOT(IReaperControlSurface, GetTypeString),
        GRIDLARK_SLOT(IReaperControlSurface, GetDescString), GRIDLARK_SLOT(IReaperControlSurface, GetConfigString),
        GRIDLARK_SLOT(IReaperControlSurface, CloseNoReset), GRIDLARK_SLOT(IReaperControlSurface, Run),
        GRIDLARK_SLOT(IReaperControlSurface, SetTrackListChange),
        GRIDLARK_SLOT(IReaperControlSurface, SetSurfaceVolume), GRIDLARK_SLOT(IReaperControlSurface, SetSurfacePan),
        GRIDLARK_SLOT(IReaperControlSurface, SetSurfaceMute),
        GRIDLARK_SLOT(IReaperControlSurface, SetSurfaceSelected),
        GRIDLARK_SLOT(IReaperControlSurface, SetSurfaceSolo), GRIDLARK_SLOT(IReaperControlSurface, SetSurfaceRecArm),
        GRIDLARK_SLOT(IReaperControlSurface, SetPlayState), GRIDLARK_SLOT(IReaperControlSurface, SetRepeatState),
        GRIDLARK_SLOT(IReaperControlSurface, SetTrackTitle), GRIDLARK_SLOT(IReaperControlSurface, GetTouchState),
        GRIDLARK_SLOT(IReaperControlSurface, SetAutoMode),
        GRIDLARK_SLOT(IReaperControlSurface, ResetCachedVolPanStates),
        GRIDLARK_SLOT(IReaperControlSurface, OnTrackSelection), GRIDLARK_SLOT(IReaperControlSurface, IsKeyDown),
        GRIDLARK_SLOT(IReaperControlSurface, Extended)}},
      {"ProjectStateContext",
       {GRIDLARK_SLOT(ProjectStateContext, DeletingDestructor), GRIDLARK_SLOT(ProjectStateContext, AddLine),
        GRIDLARK_SLOT(ProjectStateContext, GetLine), GRIDLARK_SLOT(ProjectStateContext, GetOutputSize),
        GRIDLARK_SLOT(ProjectStateContext, GetTempFlag), GRIDLARK_SLOT(ProjectStateContext, SetTempFlag)}},
      {"MIDI_eventlist",
       {GRIDLARK_SLOT(MIDI_eventlist, AddItem), GRIDLARK_SLOT(MIDI_eventlist, EnumItems),
        GRIDLARK_SLOT(MIDI_eventlist, DeleteItem), GRIDLARK_SLOT(MIDI_eventlist, GetSize),
        GRIDLARK_SLOT(MIDI_eventlist, Empty), GRIDLARK_SLOT(MIDI_eventlist, DeletingDestructor)}},
  };
}

#undef GRIDLARK_SLOT

// An extra virtual function shifts all that follow it. If one were declared just before
// SetAvailable, that function would report 4 where 3 is expected, and so would each later one be
// off by one; the first failure therefore points at the place to look.
TEST(ReaperInterfaces, keep_reapers_slot_order_in_every_slot) {
  for (const SlotTable& table : reapersSlotTables()) {
    for (std::size_t slot = 0; slot < table.slots.size(); ++slot) {
      const auto& [name, ours] = table.slots[slot];
      EXPECT_EQ(ours, static_cast<std::ptrdiff_t>(slot)) << table.interface << "::" << name;
    }
  }
}

// A sink of ours that says when it goes.
class GoingSink final : public PCM_sink {
 public:
  // The counter is borrowed and must outlive the sink.
  explicit GoingSink(int* destroyed) : destroyed(destroyed) {}
  ~GoingSink() { ++*destroyed; }
  // Here this has the type GoingSink*, which is how a call made through a PCM_sink* can end in
  // ~GoingSink.
  void* DeletingDestructor(unsigned int flags) override { return runDeletingDestructor(this, flags); }
  // The remaining overrides only make the class concrete; the test calls nothing but the deleting
  // slot.
  void GetOutputInfoString(char*, int) override {}
  const char* GetFileName() override { return ""; }
  int GetNumChannels() override { return 2; }
  double GetLength() override { return 0.0; }
  int64_t GetFileSize() override { return 0; }
  void WriteMIDI(MIDI_eventlist*, int, double) override {}
  void WriteDoubles(ReaSample**, int, int, int, int) override {}

  // Lives outside the object, so the count can still be read once the object is gone.
  int* destroyed;
};

// A MIDI event list of ours that says when it goes.
class GoingEventList final : public MIDI_eventlist {
 public:
  explicit GoingEventList(int* destroyed) : destroyed(destroyed) {}
  ~GoingEventList() { ++*destroyed; }
  // Same arrangement as in GoingSink, reached through slot 5 instead of slot 0.
  void* DeletingDestructor(unsigned int flags) override { return runDeletingDestructor(this, flags); }
  void AddItem(MIDI_event_t*) override {}
  MIDI_event_t* EnumItems(int*) override { return nullptr; }
  void DeleteItem(int) override {}
  int GetSize() override { return 0; }
  void Empty() override {}

  int* destroyed;
};

// What REAPER's delete does: the table's deleting slot, with bit 0 set to
// free the object (the leak check sees one that is not) and clear to destroy
// it in place.
template <class Going, class Interface>
void expectReapersDeleteReachesOurDestructor(std::size_t slot) {
  using DeletingSlot = void* (*)(void* object, unsigned int flags);
  // Makes the call as a foreign binary would, without the compiler's own dispatch. The object's
  // first word points to its table, so reading the object as a DeletingSlot** and dereferencing it
  // yields the table, from which slot picks the entry. The object is then passed explicitly as the
  // first argument, where a member function expects this.
  const auto deletingSlotOf = [slot](Interface* object) { return (*reinterpret_cast<DeletingSlot**>(object))[slot]; };
  int destroyed = 0;
  Interface* freed = new Going(&destroyed);
  // With flag 1 the object is destroyed and its memory released, so the returned address may be
  // compared but not followed.
  EXPECT_EQ(deletingSlotOf(freed)(freed, 1u), freed);
  EXPECT_EQ(destroyed, 1);

  // Plain stack storage, aligned for the object. Flag 0 must run the destructor and leave the
  // memory alone, because freeing this address would corrupt the heap.
  alignas(Going) unsigned char place[sizeof(Going)];
  Interface* inPlace = new (place) Going(&destroyed);
  EXPECT_EQ(deletingSlotOf(inPlace)(inPlace, 0u), inPlace);
  // Both objects share the counter, so 2 means that each destructor ran exactly once; a second run
  // for either would show as a higher number.
  EXPECT_EQ(destroyed, 2);
}

TEST(ReaperInterfaces, reapers_delete_reaches_our_destructor_through_the_deleting_slot) {
  {
    // Both calls fail on the same lines of the helper, so the trace tells which interface was
    // meant.
    SCOPED_TRACE("PCM_sink, slot 0");
    expectReapersDeleteReachesOurDestructor<GoingSink, PCM_sink>(0);
  }
  {
    SCOPED_TRACE("MIDI_eventlist, slot 5");
    // Five list functions, AddItem to Empty, take slots 0 to 4 ahead of the deleting one.
    expectReapersDeleteReachesOurDestructor<GoingEventList, MIDI_eventlist>(5);
  }
}

}  // namespace
