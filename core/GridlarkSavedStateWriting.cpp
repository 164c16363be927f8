// Writing the saved state: the grid's layout and bindings as compact JSON
// (keys always in the same order, so equal grids give equal texts), then the
// values of all parameters.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <exception>
#include <string>

#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Guids.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "framework/EnvironmentCheck.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void writeString(JsonWriter& writer, const char* key, const std::string& value) {
  writer.Key(key);
  writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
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
  writeString(writer, "take", guidTextWithBraces(take));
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
  writer.EndObject();
}

void writeGroup(JsonWriter& writer, Group* group) {
  writer.StartObject();
  writeInt(writer, "index", group->getIndex());
  writeString(writer, "name", group->getName());
  const GUID track = trackGuidOf(group);
  if (!isNullGuid(&track)) writeString(writer, "track", guidTextWithBraces(track));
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
  try {
    // Room for what a filled slot, scene and group write, so that the text
    // of a large grid is not copied as it grows.
    const std::size_t cells = static_cast<std::size_t>(getSlotCount() + getSceneCount() + getGroupCount());
    rapidjson::StringBuffer text(nullptr, 1024 + 100 * cells);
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

    const auto length = static_cast<int32_t>(text.GetSize());
    if (length == 0) return false;
    // The text and the values go in without a copy of their own: a full grid
    // writes more than a megabyte.
    chunk.Reserve(static_cast<std::size_t>(chunk.Size()) + sizeof length + static_cast<std::size_t>(length) +
                  sizeof(double) * static_cast<std::size_t>(NParams()));
    chunk.Put(length);
    chunk.PutBytes(text.GetString(), length);
    return SerializeParams(chunk);
  } catch (const std::exception& error) {
    // The host asked for the project's state: it must never see an exception.
    ShowConsoleMsg((std::string("Gridlark couldn't save its state: ") + error.what() + "\n").c_str());
    return false;
  }
}

}  // namespace gridlark
