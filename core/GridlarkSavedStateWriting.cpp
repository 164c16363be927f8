// Writing the saved state: the grid's layout and bindings as compact JSON
// (keys always in the same order, so equal grids give equal texts), then the
// values of all parameters.
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>

#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Guids.h"
#include "core/JsonChunkStream.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "framework/EnvironmentCheck.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

using JsonWriter = rapidjson::Writer<JsonChunkStream>;

void writeString(JsonWriter& writer, const char* key, const std::string& value) {
  writer.Key(key);
  writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

void writeGuid(JsonWriter& writer, const char* key, const GUID& guid) {
  GuidTextWithBraces text;
  writeGuidTextWithBraces(guid, text);
  writer.Key(key);
  writer.String(text, static_cast<rapidjson::SizeType>(kGuidTextWithBracesLength));
}

void writeInt(JsonWriter& writer, const char* key, int value) {
  writer.Key(key);
  writer.Int(value);
}

void writeBool(JsonWriter& writer, const char* key, bool value) {
  writer.Key(key);
  writer.Bool(value);
}

// The active take of the slot's item; else the take the slot still
// remembers from a load; the null GUID when there is neither.
GUID takeGuidOf(Slot* slot) {
  if (MediaItem* item = slot->getItem()) {
    if (MediaItem_Take* take = GetActiveTake(item)) {
      if (const auto* guid = static_cast<const GUID*>(GetSetMediaItemTakeInfo(take, "GUID", nullptr))) return *guid;
    }
  }
  return slot->getTakeGuid();
}

// The bound track's GUID; else the one the group still remembers.
GUID trackGuidOf(Group* group) {
  if (MediaTrack* track = group->getTrack()) {
    if (const GUID* guid = GetTrackGUID(track)) return *guid;
  }
  return group->getTrackGuid();
}

void writeSlot(JsonWriter& writer, Slot* slot) {
  const GUID take = takeGuidOf(slot);
  if (isNullGuid(&take)) return;
  writer.StartObject();
  writeInt(writer, "row", slot->getRow());
  writeInt(writer, "column", slot->getColumn());
  writeGuid(writer, "take", take);
  writeBool(writer, "wasOn", slot->getWasOn());
  if (slot->getInitialOffset() != -1.0) {
    writer.Key("initialOffset");
    writer.Double(slot->getInitialOffset());
  }
  writer.EndObject();
}

void writeScene(JsonWriter& writer, Scene* scene) {
  writer.StartObject();
  writeInt(writer, "index", scene->getIndex());
  writeString(writer, "name", scene->getDisplayName());
  writeString(writer, "id", scene->getIdentity().toText());
  writer.EndObject();
}

void writeGroup(JsonWriter& writer, Group* group) {
  writer.StartObject();
  writeInt(writer, "index", group->getIndex());
  writeString(writer, "name", group->getName());
  const GUID track = trackGuidOf(group);
  if (!isNullGuid(&track)) writeGuid(writer, "track", track);
  writeString(writer, "id", group->getIdentity().toText());
  writer.EndObject();
}

}  // namespace

bool Gridlark::SerializeState(ByteChunk& chunk) {
  PluginLockGuard guard(GetLock());
  if (!vessaloft::isEnvironmentOk()) return false;
  // A call made while this state is being written (a REAPER call on the way
  // that renders the track's chunk) gets no state instead of a recursion.
  if (stateIsSaving) return false;
  stateIsSaving = true;
  struct SavingEnds {
    bool& flag;
    ~SavingEnds() { flag = false; }
  } savingEnds{stateIsSaving};
  const int start = chunk.Size();
  try {
    // Room for the length, for what a filled slot, scene and group write and
    // for the values, so that the chunk is not copied as it grows.
    const std::size_t cells = static_cast<std::size_t>(getSlotCount() + getSceneCount() + getGroupCount());
    chunk.Reserve(static_cast<std::size_t>(start) + sizeof(int32_t) + 1024 + 100 * cells +
                  sizeof(double) * static_cast<std::size_t>(NParams()));
    // The length goes in front of the text once the text is written.
    chunk.Put(int32_t{0});
    JsonChunkStream text(chunk);
    JsonWriter writer(text);
    writer.StartObject();
    writeInt(writer, "numRows", getSceneCount());
    writeInt(writer, "numColumns", getGroupCount());
    writeInt(writer, "numDisplayedRows", numDisplayedRows);
    writeInt(writer, "numDisplayedColumns", numDisplayedColumns);
    writeInt(writer, "numDisplayedRowsFullScreen", numDisplayedRowsFullScreen);
    writeInt(writer, "numDisplayedColumnsFullScreen", numDisplayedColumnsFullScreen);
    writeInt(writer, "upmostRow", upmostRow);
    writeInt(writer, "leftmostColumn", leftmostColumn);
    writer.Key("slots");
    writer.StartArray();
    forEachSlot([&writer](Slot* slot) { writeSlot(writer, slot); });
    writer.EndArray();
    writer.Key("scenes");
    writer.StartArray();
    forEachScene([&writer](Scene* scene) { writeScene(writer, scene); });
    writer.EndArray();
    writer.Key("groups");
    writer.StartArray();
    forEachGroup([&writer](Group* group) { writeGroup(writer, group); });
    writer.EndArray();
    writeString(writer, "activeController", activeControllerTemplate.id);
    writeString(writer, "version", kStateVersion);
    writeBool(writer, "toolbarIsEnabled", toolbarIsEnabled);
    writeBool(writer, "detailViewIsEnabled", detailViewIsEnabled);
    writeBool(writer, "midiControlButtonsAreEnabled", midiControlButtonsAreEnabled);
    writeBool(writer, "dockingIsEnabled", dockingIsEnabled);
    // From what the instance holds: finding its own FX would read the
    // track's chunk, which REAPER renders by asking for this very state.
    if (dockingIsEnabled) writeBool(writer, "dockIsVisible", dockWindow != nullptr);
    writer.EndObject();
    text.Flush();

    const auto length = static_cast<int32_t>(chunk.Size() - start - static_cast<int>(sizeof(int32_t)));
    if (length <= 0) {
      chunk.Resize(start);
      return false;
    }
    std::memcpy(chunk.GetBytes() + start, &length, sizeof length);
    return SerializeParams(chunk);
  } catch (const std::exception& error) {
    // Nothing of a state that could not be written stays in the chunk.
    chunk.Resize(std::min(start, chunk.Size()));
    // The host asked for the project's state: it must never see an exception.
    ShowConsoleMsg((std::string("Gridlark couldn't save its state: ") + error.what() + "\n").c_str());
    return false;
  }
}

}  // namespace gridlark
