/*
 * Drives the simulated REAPER's items, takes, sources, envelopes and playback. Most tests build
 * objects through reaper(), the model side, then question or change them through API(...), the
 * calls a plug-in would make, so both views of the same object must agree. The fixture's "Bass"
 * track in the current project is the shared starting point, and a second fixture adds a MIDI
 * source that is called directly. Several tests delete objects and go on using the old pointers as
 * mere keys, which must then answer null, zero or false. Tests that provoke a recorded failure on
 * purpose clear it before they end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "sim/reaper/MediaSource.h"
#include "tests/sim/reaper/ReaperTestSupport.h"

namespace {

using reapertest::ReaperTest;

class ItemModelTest : public ReaperTest {
 protected:
  // The base class is constructed before this initializer runs, so reaper() can be used here. The
  // null project stands for the current one, which is why items on this track report
  // currentProject() as theirs.
  MediaTrack* track = reaper().addTrack(nullptr, "Bass");
};

TEST_F(ItemModelTest, an_item_answers_its_values_take_source_track_and_project) {
  MediaItem* item = reaper().addItem(track, 2.0, 4.0, sim::audioSource(8.0, "loop.wav"));

  EXPECT_EQ(API(GetMediaItemInfo_Value)(item, "D_POSITION"), 2.0);
  EXPECT_EQ(API(GetMediaItemInfo_Value)(item, "D_LENGTH"), 4.0);
  EXPECT_TRUE(API(SetMediaItemInfo_Value)(item, "B_MUTE", 1.0));
  // With a null new value the call only reads and returns a pointer to the value. The pointee's
  // type follows the name: bool here, char for C_BEATATTACHMODE below, so a wrong cast would read
  // the wrong number of bytes.
  EXPECT_EQ(*static_cast<bool*>(API(GetSetMediaItemInfo)(item, "B_MUTE", nullptr)), true);
  char timebase = 1;
  API(GetSetMediaItemInfo)(item, "C_BEATATTACHMODE", &timebase);
  EXPECT_EQ(API(GetMediaItemInfo_Value)(item, "C_BEATATTACHMODE"), 1.0);
  EXPECT_FALSE(API(SetMediaItemInfo_Value)(item, "NO_SUCH_VALUE", 1.0));

  MediaItem_Take* take = API(GetActiveTake)(item);
  ASSERT_NE(take, nullptr);
  EXPECT_EQ(API(GetMediaItemTake_Item)(take), item);
  EXPECT_TRUE(API(SetMediaItemTakeInfo_Value)(take, "D_STARTOFFS", 1.5));
  EXPECT_EQ(API(GetMediaItemTakeInfo_Value)(take, "D_STARTOFFS"), 1.5);
  EXPECT_EQ(API(GetMediaItemTakeInfo_Value)(take, "D_PLAYRATE"), 1.0);
  // P_NAME takes the characters themselves, not the address of a pointer to them. The const_cast
  // is there only because the parameter is a non-const pointer.
  API(GetSetMediaItemTakeInfo)(take, "P_NAME", const_cast<char*>("Groove"));
  EXPECT_STREQ(static_cast<const char*>(API(GetSetMediaItemTakeInfo)(take, "P_NAME", nullptr)), "Groove");

  PCM_source* source = API(GetMediaItemTake_Source)(take);
  ASSERT_NE(source, nullptr);
  EXPECT_STREQ(source->GetType(), "WAVE");
  EXPECT_EQ(source->GetLength(), 8.0);

  EXPECT_EQ(API(GetMediaItem_Track)(item), track);
  EXPECT_EQ(API(GetItemProjectContext)(item), reaper().currentProject());
  // P_TRACK answers the track pointer itself, so unlike B_MUTE the result is compared and not
  // dereferenced.
  EXPECT_EQ(API(GetSetMediaItemInfo)(item, "P_TRACK", nullptr), static_cast<void*>(track));
}

TEST_F(ItemModelTest, takes_are_found_by_guid_in_their_project_only) {
  MediaItem* item = reaper().addItem(track, 0.0, 1.0, sim::midiSource(2.0));
  // The first take has to be fetched before addTake, because adding a take makes the new one
  // active.
  MediaItem_Take* first = API(GetActiveTake)(item);
  MediaItem_Take* second = reaper().addTake(item, sim::audioSource(1.0));
  EXPECT_EQ(API(CountTakes)(item), 2);
  EXPECT_EQ(API(GetActiveTake)(item), second);

  const GUID guid = *static_cast<GUID*>(API(GetSetMediaItemTakeInfo)(first, "GUID", nullptr));
  EXPECT_EQ(API(GetMediaItemTakeByGUID)(reaper().currentProject(), &guid), first);
  ReaProject* other = reaper().addProject();
  EXPECT_EQ(API(GetMediaItemTakeByGUID)(other, &guid), nullptr);
}

// What a look-up remembered must not outlive the model it was made in.
TEST_F(ItemModelTest, a_take_found_by_guid_before_is_not_found_after_its_guid_changed_or_its_item_went) {
  ReaProject* project = reaper().currentProject();
  MediaItem* item = reaper().addItem(track, 0.0, 1.0, sim::audioSource(1.0));
  MediaItem_Take* take = API(GetActiveTake)(item);
  // Copied by value, since the test needs the old GUID after the take has been given another one.
  const GUID old = *static_cast<GUID*>(API(GetSetMediaItemTakeInfo)(take, "GUID", nullptr));
  // This look-up must succeed first: it gives the model something to remember, and without it the
  // null answers below would not show that a remembered take was dropped.
  ASSERT_EQ(API(GetMediaItemTakeByGUID)(project, &old), take);

  GUID renewed = old;
  // Flipping the lowest bit of Data1 is enough to make a GUID that surely differs from the old
  // one.
  renewed.Data1 ^= 1;
  API(GetSetMediaItemTakeInfo)(take, "GUID", &renewed);
  EXPECT_EQ(API(GetMediaItemTakeByGUID)(project, &old), nullptr);
  EXPECT_EQ(API(GetMediaItemTakeByGUID)(project, &renewed), take);

  // An item added after earlier look-ups must be found too, so remembered results may not hide
  // newcomers. Its look-up also comes between the last hit on the first take and that take's
  // deletion.
  MediaItem* later = reaper().addItem(track, 2.0, 1.0, sim::audioSource(1.0));
  const GUID laterGuid = *static_cast<GUID*>(API(GetSetMediaItemTakeInfo)(API(GetActiveTake)(later), "GUID", nullptr));
  EXPECT_EQ(API(GetMediaItemTakeByGUID)(project, &laterGuid), API(GetActiveTake)(later));
  EXPECT_TRUE(API(DeleteTrackMediaItem)(track, item));
  EXPECT_EQ(API(GetMediaItemTakeByGUID)(project, &renewed), nullptr);
}

TEST_F(ItemModelTest, a_take_found_by_guid_before_is_not_found_after_its_track_went_or_its_project_closed) {
  // The tracks go into a project of their own, so that closing it at the end leaves the fixture's
  // project and track alone.
  ReaProject* project = reaper().addProject();
  MediaTrack* drums = reaper().addTrack(project, "Drums");
  MediaTrack* keys = reaper().addTrack(project, "Keys");
  const auto guidOf = [this](MediaItem_Take* take) {
    return *static_cast<GUID*>(API(GetSetMediaItemTakeInfo)(take, "GUID", nullptr));
  };
  const GUID onDrums = guidOf(API(GetActiveTake)(reaper().addItem(drums, 0.0, 1.0, sim::audioSource(1.0))));
  const GUID onKeys = guidOf(API(GetActiveTake)(reaper().addItem(keys, 0.0, 1.0, sim::audioSource(1.0))));
  ASSERT_NE(API(GetMediaItemTakeByGUID)(project, &onDrums), nullptr);

  // Deleting one track must drop exactly its own takes: the GUID on "Drums" stops answering while
  // the one on "Keys" is still found. Closing the project then takes the remaining one, and the
  // closed project's pointer itself must be accepted as a key that finds nothing.
  reaper().deleteTrack(drums);
  EXPECT_EQ(API(GetMediaItemTakeByGUID)(project, &onDrums), nullptr);
  ASSERT_NE(API(GetMediaItemTakeByGUID)(project, &onKeys), nullptr);
  reaper().closeProject(project);
  EXPECT_EQ(API(GetMediaItemTakeByGUID)(project, &onKeys), nullptr);
}

TEST_F(ItemModelTest, a_deleted_item_stops_validating_and_its_address_is_not_reused) {
  MediaItem* item = reaper().addItem(track, 0.0, 1.0, sim::audioSource(1.0));
  MediaItem_Take* take = API(GetActiveTake)(item);
  ReaProject* project = reaper().currentProject();
  EXPECT_TRUE(API(ValidatePtr2)(project, item, "MediaItem*"));
  EXPECT_TRUE(API(ValidatePtr)(item, "MediaItem*"));
  EXPECT_TRUE(API(ValidatePtr2)(project, take, "MediaItem_Take*"));

  // addProject also makes the new project current. ValidatePtr without a project therefore looks
  // in the wrong place for the item until setCurrentProject restores the first one.
  ReaProject* other = reaper().addProject();
  EXPECT_FALSE(API(ValidatePtr2)(other, item, "MediaItem*"));
  EXPECT_FALSE(API(ValidatePtr)(item, "MediaItem*")) << "only the current project validates without one";
  reaper().setCurrentProject(project);

  EXPECT_TRUE(API(DeleteTrackMediaItem)(track, item));
  EXPECT_FALSE(API(ValidatePtr2)(project, item, "MediaItem*"));
  EXPECT_FALSE(API(ValidatePtr2)(project, take, "MediaItem_Take*"));
  EXPECT_EQ(API(CountTrackMediaItems)(track), 0);
  // The pointer is dead here and serves only as a key, for which the API must answer null.
  EXPECT_EQ(API(GetMediaItem_Track)(item), nullptr);
  // If a new item could get the old address, a stale pointer held by a plug-in would validate
  // again as a different item.
  EXPECT_NE(reaper().addItem(track, 0.0, 1.0), item);

  MediaItem* onDeletedTrack = reaper().addItem(track, 0.0, 1.0);
  // Items go with their track, although nobody deleted this one by itself.
  reaper().deleteTrack(track);
  EXPECT_FALSE(API(ValidatePtr2)(project, onDeletedTrack, "MediaItem*"));
}

// The API remembers the last item and take each thread asked about; one that
// dies right after it answered must not answer again, however it died.
TEST_F(ItemModelTest, an_item_and_take_that_just_answered_stop_answering_once_they_die) {
  // Each row ends the item's life by another route. The lambdas capture nothing, so they convert
  // to plain function pointers, and each leaves the parameters it does not need unnamed.
  const struct {
    const char* how;
    void (*kill)(sim::Reaper&, ReaProject*, MediaTrack*, MediaItem*);
  } deaths[] = {
      {"item deleted", [](sim::Reaper& r, ReaProject*, MediaTrack*, MediaItem* item) { r.deleteItem(item); }},
      {"track deleted", [](sim::Reaper& r, ReaProject*, MediaTrack* owner, MediaItem*) { r.deleteTrack(owner); }},
      {"project closed", [](sim::Reaper& r, ReaProject* project, MediaTrack*, MediaItem*) { r.closeProject(project); }},
  };
  for (const auto& death : deaths) {
    // Every row gets a fresh project, because the last way to die closes it.
    ReaProject* project = reaper().addProject();
    MediaTrack* owner = reaper().addTrack(project, "Doomed");
    MediaItem* item = reaper().addItem(owner, 2.0, 4.0, sim::audioSource(8.0));
    MediaItem_Take* take = API(GetActiveTake)(item);
    // These two reads make the item and the take the last ones asked about on this thread, so they
    // must stay directly before the kill. Their values, 2.0 and 1.0, differ from the 0.0 expected
    // afterwards, which makes a stale answer visible.
    ASSERT_EQ(API(GetMediaItemInfo_Value)(item, "D_POSITION"), 2.0) << death.how;
    ASSERT_EQ(API(GetMediaItemTakeInfo_Value)(take, "D_PLAYRATE"), 1.0) << death.how;

    death.kill(reaper(), project, owner, item);
    EXPECT_EQ(API(GetMediaItemInfo_Value)(item, "D_POSITION"), 0.0) << death.how;
    EXPECT_EQ(API(GetActiveTake)(item), nullptr) << death.how;
    EXPECT_EQ(API(GetMediaItemTakeInfo_Value)(take, "D_PLAYRATE"), 0.0) << death.how;
    EXPECT_EQ(API(GetMediaItemTake_Item)(take), nullptr) << death.how;
    EXPECT_FALSE(API(SetMediaItemInfo_Value)(item, "B_MUTE", 1.0)) << death.how;
  }
}

// Info names come as C strings: a caller's buffer may hold one name now and
// another, or none of the table's, the next time.
TEST_F(ItemModelTest, info_values_follow_the_text_of_a_reused_name_buffer) {
  // The earlier item at 1.0 pushes the tested one to index 1, so its IP_ITEMNUMBER of 1.0 can be
  // told from the 0.0 that an unknown name gives.
  MediaItem* first = reaper().addItem(track, 1.0, 3.0);
  MediaItem* item = reaper().addItem(track, 2.0, 4.0, sim::audioSource(8.0));
  MediaItem_Take* take = API(GetActiveTake)(item);
  API(SetMediaItemTakeInfo_Value)(take, "D_STARTOFFS", 0.5);
  // Each name is asked of both the item and its take, and a name belonging to only one of them
  // reads 0.0 on the other. "D_POSITIO" lacks the last letter and must not match as a prefix.
  // "D_POSITION" comes again at the end, after other texts have passed through the buffer.
  const struct {
    const char* name;
    double itemValue;
    double takeValue;
  } cases[] = {
      {"D_POSITION", 2.0, 0.0},   {"D_LENGTH", 4.0, 0.0},     {"D_STARTOFFS", 0.0, 0.5},
      {"IP_ITEMNUMBER", 1.0, 0.0}, {"IP_TAKENUMBER", 0.0, 0.0}, {"D_POSITIO", 0.0, 0.0},
      {"D_PLAYRATE", 0.0, 1.0},   {"B_LOOPSRC", 1.0, 0.0},    {"D_POSITION", 2.0, 0.0},
  };
  // One buffer serves all names, so its address stays the same while the text changes. A look-up
  // remembered by address alone would answer for the previous name.
  char name[32];
  for (const auto& c : cases) {
    std::strcpy(name, c.name);
    EXPECT_EQ(API(GetMediaItemInfo_Value)(item, name), c.itemValue) << c.name;
    EXPECT_EQ(API(GetMediaItemTakeInfo_Value)(take, name), c.takeValue) << c.name;
  }
  EXPECT_EQ(API(GetMediaItemInfo_Value)(first, "IP_ITEMNUMBER"), 0.0);

  // Refused and accepted names alternate in the same buffer. Only the D_POSITION write may take
  // effect, so the position ends as 1.0 and the refusal before it must not stick to the address.
  std::strcpy(name, "I_CURTAKE");
  EXPECT_FALSE(API(SetMediaItemInfo_Value)(item, name, 1.0)) << "the item has one take";
  std::strcpy(name, "D_POSITION");
  EXPECT_TRUE(API(SetMediaItemInfo_Value)(item, name, 1.0));
  std::strcpy(name, "I_CURTAKE");
  EXPECT_FALSE(API(SetMediaItemInfo_Value)(item, name, 1.0));
  EXPECT_EQ(API(GetMediaItemInfo_Value)(item, "D_POSITION"), 1.0);
}

TEST_F(ItemModelTest, track_items_come_sorted_by_position_and_move_between_tracks) {
  // Added in reverse order of time, so that index 0 being the early item shows sorting by position
  // and not by insertion.
  MediaItem* late = reaper().addItem(track, 8.0, 1.0);
  MediaItem* early = reaper().addItem(track, 1.0, 1.0);
  ASSERT_EQ(API(CountTrackMediaItems)(track), 2);
  EXPECT_EQ(API(GetTrackMediaItem)(track, 0), early);
  EXPECT_EQ(API(GetTrackMediaItem)(track, 1), late);
  EXPECT_EQ(API(GetTrackMediaItem)(track, 2), nullptr);

  MediaTrack* keys = reaper().addTrack(nullptr, "Keys");
  EXPECT_TRUE(API(MoveMediaItemToTrack)(late, keys));
  EXPECT_EQ(API(GetMediaItem_Track)(late), keys);
  EXPECT_EQ(API(CountTrackMediaItems)(track), 1);
  // The move changes the count of each track but not that of the project: one item remains on
  // "Bass", one is on "Keys".
  EXPECT_EQ(API(CountMediaItems)(nullptr), 2);
}

TEST_F(ItemModelTest, selection_of_items_and_tracks) {
  MediaItem* a = reaper().addItem(track, 0.0, 1.0);
  MediaItem* b = reaper().addItem(track, 2.0, 1.0);
  EXPECT_EQ(API(GetSelectedMediaItem)(nullptr, 0), nullptr);
  reaper().selectItem(b);
  // The index counts selected items only: b is number 0 although a comes before it on the track.
  EXPECT_EQ(API(GetSelectedMediaItem)(nullptr, 0), b);
  API(SetMediaItemSelected)(a, true);
  // SetMediaItemSelected adds to the selection and leaves b selected, hence two.
  EXPECT_EQ(API(CountSelectedMediaItems)(nullptr), 2);
  API(SelectAllMediaItems)(nullptr, false);
  EXPECT_EQ(API(CountSelectedMediaItems)(nullptr), 0);

  MediaTrack* keys = reaper().addTrack(nullptr, "Keys");
  EXPECT_EQ(API(GetSelectedTrack)(nullptr, 0), nullptr);
  API(SetOnlyTrackSelected)(keys);
  EXPECT_EQ(API(GetSelectedTrack)(nullptr, 0), keys);
  EXPECT_TRUE(API(IsTrackSelected)(keys));
  reaper().selectOnlyTrack(track);
  EXPECT_FALSE(API(IsTrackSelected)(keys));
  EXPECT_EQ(API(GetSelectedTrack)(nullptr, 0), track);
}

TEST_F(ItemModelTest, a_section_answers_reapers_calls_and_keeps_nothing_a_guessed_layout_could_read) {
  auto section = sim::sectionSource(sim::audioSource(10.0), 2.5, 4.0);
  auto root = sim::audioSource(10.0);
  EXPECT_STREQ(section->GetType(), "SECTION");
  ASSERT_NE(API(GetMediaSourceParent)(section.get()), nullptr);
  EXPECT_EQ(API(GetMediaSourceParent)(section.get())->GetLength(), 10.0);
  EXPECT_EQ(API(GetMediaSourceParent)(root.get()), nullptr);
  double offset = -1.0;
  double length = -1.0;
  bool reversed = true;
  ASSERT_TRUE(API(PCM_Source_GetSectionInfo)(section.get(), &offset, &length, &reversed));
  EXPECT_EQ(offset, 2.5);
  EXPECT_EQ(length, 4.0);
  EXPECT_FALSE(reversed);
  // Reset so that the next call, which fails because the source is no section, can be seen to
  // leave the output untouched.
  offset = -1.0;
  EXPECT_FALSE(API(PCM_Source_GetSectionInfo)(root.get(), &offset, &length, &reversed));
  EXPECT_EQ(offset, -1.0);

  // Where an older reader looked (bytes 16 and 32): neither the offset nor
  // a pointer.
  for (std::size_t byte : {16u, 32u}) {
    std::uint64_t word = 0;
    // The raw bytes of the object are copied into an integer, which avoids reading them through a
    // pointer of an unrelated type.
    std::memcpy(&word, reinterpret_cast<const unsigned char*>(section.get()) + byte, sizeof word);
    EXPECT_EQ(word, sim::SectionSource::kUnpublished) << byte;
  }
}

// REAPER's calls into a MIDI source: the write record is read whole, and
// "set size" takes its flags in the pointer argument and answers the start
// and end it used.
class MidiSourceCallTest : public ItemModelTest {
 protected:
  std::unique_ptr<PCM_source> midi = sim::midiSource(2.0);

  // Sends one note-on (key 60, velocity 100) at the given time through a list that lives only for
  // this call. The source must take over what it keeps before the list is destroyed, as later
  // tests still count the events.
  void write(double seconds, double doNotQuantizePast = 0.0) {
    MIDI_eventlist* list = API(MIDI_eventlist_Create)();
    // Event times are in units of 1/1024000 s: 3.0 s becomes 3072000. An int holds this up to
    // roughly 2097 s.
    MIDI_event_t event{static_cast<int>(seconds * 1024000.0), 3, {0x90, 60, 100, 0}};
    list->AddItem(&event);
    midi_realtime_write_struct_t record{};
    record.srate = 48000.0;
    record.events = list;
    record.item_playrate = 1.0;
    record.do_not_quantize_past_sec = doNotQuantizePast;
    EXPECT_EQ(midi->Extended(kSourceExtAddMidiEvents, &record, nullptr, nullptr), 1);
    API(MIDI_eventlist_Destroy)(list);
  }
  int setSize(double* start, double* end, std::intptr_t flags) {
    // The source may write through start and end, so callers must expect their variables to
    // change. The result is 1 when the call is accepted and 0 when it is refused.
    return midi->Extended(kSourceExtSetMidiStartAndEnd, start, end, reinterpret_cast<void*>(flags));
  }
};

TEST_F(MidiSourceCallTest, set_size_takes_the_flags_themselves_and_keeps_what_was_written) {
  // 120 bpm: a quarter note lasts 0.5 s.
  double start = 0.0;
  double end = 4.0;
  ASSERT_EQ(setSize(&start, &end, kMidiSizeInQuarterNotes), 1);
  // Four quarter notes of 0.5 s each make 2.0 s.
  EXPECT_DOUBLE_EQ(midi->GetLength(), 2.0);

  // The note lies beyond the 2.0 s end. Asking for 4 quarter notes again must not cut it off: the
  // end moves to 3.0 / 0.5 = 6 quarter notes, and the source becomes 3.0 s long.
  write(3.0);
  ASSERT_EQ(setSize(&start, &end, kMidiSizeInQuarterNotes | kMidiSizeResizePooled), 1);
  EXPECT_DOUBLE_EQ(end, 6.0);
  EXPECT_DOUBLE_EQ(start, 0.0);
  EXPECT_DOUBLE_EQ(midi->GetLength(), 3.0);
  EXPECT_TRUE(reaper().checks().failures().empty());

  // Passing the address of the flags instead of their value must be refused with 0 and recorded as
  // one failure that names parm3.
  int flags = kMidiSizeInQuarterNotes;
  EXPECT_EQ(midi->Extended(kSourceExtSetMidiStartAndEnd, &start, &end, &flags), 0);
  ASSERT_EQ(reaper().checks().failures().size(), 1u);
  EXPECT_NE(reaper().checks().failures()[0].find("parm3"), std::string::npos);
  reaper().checks().clear();
}

TEST_F(MidiSourceCallTest, a_write_record_must_say_how_far_quantising_may_reach) {
  write(0.5);
  EXPECT_TRUE(reaper().checks().failures().empty());
  // A negative reach is recorded as a failure, yet the write still answers 1 and its event is
  // stored, so two events are counted below.
  write(0.75, -1.0);
  EXPECT_EQ(reaper().checks().failures().size(), 1u);
  reaper().checks().clear();
  EXPECT_EQ(static_cast<sim::MediaSource*>(midi.get())->midiEvents().size(), 2u);
}

TEST_F(ItemModelTest, take_envelope_points_insert_unsorted_sort_and_delete_by_range) {
  MediaItem* item = reaper().addItem(track, 0.0, 4.0, sim::audioSource(2.0));
  MediaItem_Take* take = API(GetActiveTake)(item);
  reaper().take(take)->addEnvelope("Volume");
  TrackEnvelope* envelope = API(GetTakeEnvelope)(take, 0);
  ASSERT_NE(envelope, nullptr);
  EXPECT_EQ(API(GetTakeEnvelopeByName)(take, "Volume"), envelope);
  EXPECT_EQ(API(GetTakeEnvelopeByName)(take, "Pan"), nullptr);

  // With noSort set, points stay in the order of insertion, so index 0 is the one at 3.0 until
  // Envelope_SortPoints runs. Indexes read before the sort do not hold after it.
  bool noSort = true;
  API(InsertEnvelopePoint)(envelope, 3.0, 0.3, 0, 0.0, false, &noSort);
  API(InsertEnvelopePoint)(envelope, 1.0, 0.1, 0, 0.0, false, &noSort);
  double time = 0.0;
  API(GetEnvelopePoint)(envelope, 0, &time, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(time, 3.0);
  API(Envelope_SortPoints)(envelope);
  API(GetEnvelopePoint)(envelope, 0, &time, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(time, 1.0);

  // The huge upper bound means "to the end". The point at 3.0 goes and the one at 1.0 stays.
  EXPECT_TRUE(API(DeleteEnvelopePointRange)(envelope, 2.0, 1e300));
  EXPECT_EQ(API(CountEnvelopePoints)(envelope), 1);
  EXPECT_TRUE(API(ValidatePtr2)(nullptr, envelope, "TrackEnvelope*"));
}

TEST_F(ItemModelTest, play_state_and_positions_are_those_the_test_sets) {
  sim::Playback& playback = reaper().playback();
  playback.state = sim::Playback::kPlaying;
  playback.playPosition = 3.25;
  EXPECT_EQ(API(GetPlayStateEx)(nullptr), 1);
  EXPECT_EQ(API(GetPlayPosition2Ex)(reaper().currentProject()), 3.25);
  // The user hears the block being processed one device latency later.
  const sim::Host& host = reaper().host();
  // Block size over sample rate is the latency in seconds: with 480 samples at 48000 Hz, 3.25
  // would be heard as 3.24.
  EXPECT_DOUBLE_EQ(API(GetPlayPositionEx)(nullptr), 3.25 - host.blockSize() / host.sampleRate());
  // The last argument asks for no seek, so the edit cursor moves to 7.0 while playback stays at
  // 3.25.
  API(SetEditCurPos2)(nullptr, 7.0, true, false);
  EXPECT_EQ(API(GetCursorPositionEx)(nullptr), 7.0);
  EXPECT_EQ(API(GetPlayPosition2Ex)(nullptr), 3.25);
}

}  // namespace
