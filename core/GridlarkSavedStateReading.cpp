// Loading the saved state: the grid is rebuilt from the JSON, its slots and
// groups find their takes and tracks again by GUID, and the parameter values
// that follow the JSON are read back. A state whose JSON does not parse
// changes nothing; one with a value of the wrong type ends where that value
// stands, with a complete grid.
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/CellIdentity.h"
#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/GridlarkSavedStateJson.h"
#include "core/Group.h"
#include "core/Guids.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "core/VersionCompare.h"
#include "framework/EnvironmentCheck.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

using namespace saved_state;

// The older layout: the values of 40 global parameters and of the 80 blocks
// of an 8 x 8 grid come before the JSON.
constexpr int kOlderLayoutParamBytes = 13120;
constexpr int kOlderLayoutGridSize = 8;
// States older than this stored 40 global parameters: the stored values from
// index 40 on belong 60 places higher now.
constexpr const char* kFirstVersionWithAllGlobalParams = "1.10.0";
constexpr int kOlderGlobalParamCount = 40;
constexpr int kGlobalParamShift = GLOBAL_PARAM_COUNT - kOlderGlobalParamCount;
// A corrupt count must not make the plug-in build millions of parameters.
constexpr int kMaxGridSide = 1024;
constexpr int kMaxGridCells = 16384;

bool isGridSizeAllowed(int rows, int columns) {
  return rows >= 0 && columns >= 0 && rows <= kMaxGridSide && columns <= kMaxGridSide &&
         rows * columns <= kMaxGridCells;
}

// The parser's reasons go on with the text near the fault, over lines.
std::string firstLineOf(const std::string& text) { return text.substr(0, text.find('\n')); }

GUID guidFromText(std::string_view text) {
  GUID guid{};
  // The form the state is written in is read here: thousands of slots.
  if (!readGuidTextWithBraces(text, &guid)) stringToGuid(std::string(text).c_str(), &guid);
  return guid;
}

}  // namespace

struct Gridlark::SavedStateLoad {
  SavedStateLoad(Gridlark& plug, const ByteChunk& chunk, int startPos)
      : plug(plug), chunk(chunk), startPos(startPos) {}

  int run() {
    const std::string_view text = readJsonText();
    JsonDocument parsed;
    std::string storage;
    if (const std::string error = saved_state::parse(parsed, text, storage); !error.empty()) {
      // Nothing of a corrupt state is taken: the grid and parameters stay.
      plug.stateIsLoading = false;
      if (!text.empty()) reportUnreadableState(error);
      return startPos;
    }
    const JsonValue& root = asObject(parsed);
    version = optionalString(root, "version").value_or("");
    readDisplayedCounts(root);
    // Before the grid is built: building it lays the window out by them.
    restoreViewFlags(root);
    // REAPER's undo and redo load a state into an instance that plays.
    if (plug.hasControlSurfaceRun()) {
      live = plug.collectLiveSlots();
      takesNotOn = plug.collectTakesNotOn();
    }
    if (olderLayout) {
      rebuildGrid(kOlderLayoutGridSize, kOlderLayoutGridSize);
    } else {
      rebuildGrid(requireInt(root, "numRows"), requireInt(root, "numColumns"));
    }
    plug.requestMidiPanic();
    restoreSlots(root);
    restoreScenes(root);
    restoreGroups(root);
    if (const auto id = optionalString(root, "activeController")) plug.activateControllerTemplateById(*id);
    const int upmostRow = optionalInt(root, "upmostRow").value_or(0);
    const int leftmostColumn = optionalInt(root, "leftmostColumn").value_or(0);
    loadParameters();
    // After the parameters: the controller window and the selection they
    // restore drag the view along, so even a saved 0, 0 is put back.
    plug.scrollTo(upmostRow, leftmostColumn);
    plug.migrateSettings(version);
    plug.resetTransientParameters();
    plug.stateIsLoading = false;
    plug.carryLiveSlotsOver(live);
    plug.keepTakesNotOn(takesNotOn);
    plug.refreshGui();
    postFollowUpTasks();
    return chunk.Size();
  }

  // A load ended by an error: the grid stays as far as it was rebuilt,
  // which is always a complete grid, and the user learns why.
  void endWithError(const std::string& reason) {
    plug.stateIsLoading = false;
    ShowConsoleMsg(("Gridlark couldn't load its saved state completely (" + reason +
                    "). The grid was kept as far as it was loaded.\n")
                       .c_str());
    plug.refreshGui();
    if (restorationQueued) postRedraw();
    postWindowPlacement();
  }

 private:
  static void reportUnreadableState(const std::string& error) {
    ShowConsoleMsg(("Gridlark couldn't load its saved state: it is not valid JSON (" + firstLineOf(error) +
                    "). Nothing was changed.\n")
                       .c_str());
  }

  // The JSON text, in the chunk, and where the parameter values after it begin.
  std::string_view readJsonText() {
    if (startPos < 0 || startPos > chunk.Size()) return {};
    olderLayout = startPos + 4 >= chunk.Size() || chunk.GetBytes()[startPos + 4] != '{';
    const int lengthPos = olderLayout ? startPos + kOlderLayoutParamBytes : startPos;
    int32_t length = 0;
    const int textPos = chunk.Get(&length, lengthPos);
    if (textPos < 0 || length < 1 || length > chunk.Size() - textPos) return {};
    textEnd = textPos + length;
    return std::string_view(reinterpret_cast<const char*>(chunk.GetBytes()) + textPos, static_cast<size_t>(length));
  }

  void readDisplayedCounts(const JsonValue& root) {
    // Negative counts would give the window a negative size: they are
    // ignored. Counts beyond what the window can show are clamped.
    const auto take = [&root](const char* key, int& field) {
      if (const auto count = optionalInt(root, key); count && *count >= 0) {
        field = std::min(*count, Gridlark::kMaxDisplayedCount);
      }
    };
    take("numDisplayedRows", plug.numDisplayedRows);
    take("numDisplayedColumns", plug.numDisplayedColumns);
    take("numDisplayedRowsFullScreen", plug.numDisplayedRowsFullScreen);
    take("numDisplayedColumnsFullScreen", plug.numDisplayedColumnsFullScreen);
  }

  // The counts are checked before anything is removed, so a bad count leaves
  // the current grid as it is.
  void rebuildGrid(int rows, int columns) {
    if (!isGridSizeAllowed(rows, columns)) {
      throw std::runtime_error("a grid of " + std::to_string(rows) + " rows and " + std::to_string(columns) +
                               " columns is out of range");
    }
    plug.clearGrid();
    plug.upmostRow = 0;
    plug.leftmostColumn = 0;
    plug.buildGrid(rows, columns);
    // Building no scene leaves the parameter count as the emptied grid had it.
    plug.updateParameterCount();
  }

  void restoreSlots(const JsonValue& root) {
    const JsonValue* slots = optionalArray(root, "slots");
    if (!slots) return;
    for (const JsonValue& element : slots->GetArray()) {
      const JsonValue& entry = asObject(element);
      const int row = requireInt(entry, "row");
      const int column = requireInt(entry, "column");
      const GUID take = guidFromText(requireText(entry, "take"));
      const std::optional<bool> wasOn = optionalBool(entry, "wasOn");
      const std::optional<double> initialOffset = optionalNumber(entry, "initialOffset");
      Slot* slot = plug.getSlot(row, column);
      if (!slot) continue;
      if (wasOn.value_or(false)) slot->setWasOn(true);
      if (initialOffset) slot->setInitialOffset(*initialOffset);
      // A question about items in use waits for the main thread too: the
      // load holds the plug-in lock, which the audio thread would wait for
      // as long as the box is open.
      MediaItem* item = plug.hasControlSurfaceRun() ? plug.itemOfSavedTake(take) : nullptr;
      // REAPER may put the item's track back only after the load (undo).
      const bool waitsForItem = !item && !isNullGuid(&take);
      if (plug.hasControlSurfaceRun() && !waitsForItem && !plug.restoringSlotItemAsks(item, restorations)) {
        plug.restoreSlotItem(slot, item, restorations);
      } else if (!isNullGuid(&take)) {
        queueSlotRestoration(slot, take);
      }
    }
  }

  struct QueuedSlot {
    int row;
    int column;
    GUID take;
  };

  // One task restores the load's slots in the order they were read, sharing
  // one question and one collection of held items. It finds each slot again
  // by its position and restores it only while it still remembers this take:
  // a fill or a later load since then has made the restoration pointless.
  // The task is posted with the first slot, so the slots read before an
  // error are restored too.
  void queueSlotRestoration(Slot* slot, const GUID& take) {
    slot->setTakeGuid(take);
    restorationQueued = true;
    if (!queuedSlots) {
      queuedSlots = std::make_shared<std::vector<QueuedSlot>>();
      Gridlark* owner = &plug;
      plug.postToMainThread([owner, queued = queuedSlots] {
        SlotRestorations shared;
        for (const QueuedSlot& entry : *queued) {
          Slot* target = owner->getSlot(entry.row, entry.column);
          if (target && guidsEqual(&target->getTakeGuid(), &entry.take)) {
            owner->restoreSlotItem(target, owner->itemOfSavedTake(entry.take), shared);
            // Declined ("No" to the question about items in use), the slot
            // stays empty but still remembers its take: a save names it again.
            if (!target->getItem()) target->setTakeGuid(entry.take);
          }
        }
      });
    }
    queuedSlots->push_back({slot->getRow(), slot->getColumn(), take});
  }

  void restoreScenes(const JsonValue& root) {
    const JsonValue* scenes = optionalArray(root, "scenes");
    if (!scenes) return;
    for (const JsonValue& element : scenes->GetArray()) {
      const JsonValue& entry = asObject(element);
      const int index = requireInt(entry, "index");
      const std::string name = requireString(entry, "name");
      Scene* scene = plug.getScene(index);
      if (!scene) continue;
      scene->setName(name == scene->getDefaultName() ? std::string() : name);
      if (const auto identity = storedIdentity(entry)) scene->setIdentity(*identity);
    }
  }

  void restoreGroups(const JsonValue& root) {
    const JsonValue* groups = find(root, "groups");
    if (!groups) throw WrongType();
    for (const JsonValue& element : asArray(*groups).GetArray()) {
      const JsonValue& entry = asObject(element);
      const int index = requireInt(entry, "index");
      const std::optional<std::string> name = optionalString(entry, "name");
      const std::optional<std::string> track = optionalString(entry, "track");
      Group* group = plug.getGroup(index);
      if (!group) continue;
      if (name) group->setName(*name);
      if (const auto identity = storedIdentity(entry)) group->setIdentity(*identity);
      if (!track) continue;
      const GUID guid = guidFromText(*track);
      if (plug.hasControlSurfaceRun()) {
        plug.setGroupTrackByGuid(group, guid);
      } else if (!isNullGuid(&guid)) {
        queueGroupBinding(group, guid);
      }
    }
  }

  // States written before rows and columns had identities keep the new ones.
  static std::optional<CellIdentity> storedIdentity(const JsonValue& entry) {
    const std::optional<std::string> text = optionalString(entry, "id");
    return text ? CellIdentity::fromText(*text) : std::nullopt;
  }

  // Groups are deleted at once when they leave the grid, so the task keeps
  // the index and checks the GUID the group remembers.
  void queueGroupBinding(Group* group, const GUID& track) {
    group->setTrackGuid(track);
    restorationQueued = true;
    Gridlark* owner = &plug;
    const int index = group->getIndex();
    plug.postToMainThread([owner, index, track] {
      Group* target = owner->getGroup(index);
      if (target && guidsEqual(&target->getTrackGuid(), &track)) owner->setGroupTrackByGuid(target, track);
    });
  }

  void restoreViewFlags(const JsonValue& root) {
    const auto take = [&root](const char* key, bool& field) {
      if (const auto flag = optionalBool(root, key)) field = *flag;
    };
    take("toolbarIsEnabled", plug.toolbarIsEnabled);
    take("detailViewIsEnabled", plug.detailViewIsEnabled);
    take("midiControlButtonsAreEnabled", plug.midiControlButtonsAreEnabled);
    take("dockingIsEnabled", plug.dockingIsEnabled);
  }

  void loadParameters() {
    const int from = olderLayout ? startPos : textEnd;
    if (compareVersions(version, kFirstVersionWithAllGlobalParams)) {
      plug.UnserializeParamsIncreasingIndex(chunk, from, kOlderGlobalParamCount, kGlobalParamShift);
    } else {
      plug.UnserializeParams(chunk, from);
    }
  }

  void postRedraw() {
    Gridlark* owner = &plug;
    plug.postToMainThread([owner] { owner->refreshGui(); });
  }

  void postFollowUpTasks() {
    if (restorationQueued) postRedraw();
    Gridlark* owner = &plug;
    plug.postToMainThread([owner] { owner->spreadSlotItemsOverLanes(); });
    postWindowPlacement();
  }

  // Once REAPER has finished handing the state over: moving the window
  // opens and closes the FX's own windows.
  void postWindowPlacement() {
    Gridlark* owner = &plug;
    plug.postToMainThread([owner] { owner->showWindowWhereLoadedStateSays(); });
  }

  Gridlark& plug;
  const ByteChunk& chunk;
  const int startPos;
  bool olderLayout = false;
  int textEnd = -1;
  std::string version;
  // Shared by the restorations made at once.
  SlotRestorations restorations;
  // The slots that played or recorded before the grid was rebuilt.
  std::vector<LiveSlot> live;
  // The takes whose slots would not resume with the next run.
  std::vector<GUID> takesNotOn;
  // The restorations left to the main thread, filled while the load reads.
  std::shared_ptr<std::vector<QueuedSlot>> queuedSlots;
  bool restorationQueued = false;
};

int Gridlark::UnserializeState(const ByteChunk& chunk, int startPos) {
  PluginLockGuard guard(GetLock());
  if (!vessaloft::isEnvironmentOk()) return startPos;
  // Parameter actions, undo blocks and redraws wait while this is set.
  stateIsLoading = true;
  SavedStateLoad load(*this, chunk, startPos);
  // The host loads the project through this call: nothing may escape it.
  try {
    return load.run();
  } catch (const std::exception& error) {
    load.endWithError(error.what());
  } catch (...) {
    load.endWithError("unknown error");
  }
  return startPos;
}

}  // namespace gridlark
