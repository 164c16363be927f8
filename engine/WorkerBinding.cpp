// Reaching the companion worker plug-in on a track: found or inserted by its
// effect name, kept last in its chain, enabled, asked to publish its
// interface through its "Publish" parameter, and fetched through REAPER's
// registry of plug-in functions.
#include <memory>
#include <optional>
#include <string>

#include "core/Gridlark.h"
#include "core/RecordingSession.h"
#include "core/TrackHelpers.h"
#include "engine/ItemChunks.h"
#include "framework/ChunkRegion.h"
#include "platform/reaper/ReaperApi.h"
#include "platform/win32/win32.h"
#include "worker/Worker.h"

#ifndef GRIDLARK_SUPPORT_CONTACT
#define GRIDLARK_SUPPORT_CONTACT "support@vessaloft.example"
#endif

namespace gridlark {

namespace {

// REAPER addresses the input-FX chain's FX with this flag added.
constexpr int kInputFxFlag = 0x1000000;
// TrackFX_AddByName: add an instance when none is found.
constexpr int kAddWhenMissing = 1;
constexpr int kPublishParam = 0;
constexpr const char* kWorkerApiName = "gridlarkworker";
// The worker's file name with the dot of its extension, as its chunk entry shows it.
constexpr const char* kWorkerFileMarker = "GridlarkWorker.";

constexpr const char* kInstallationIncompleteCaption = "Gridlark installation incomplete";
constexpr const char* kInstallationIncompleteText =
    "Gridlark could not instantiate its companion plugin \"Gridlark Worker\" (necessary to record clips). This "
    "probably means that your Gridlark installation is incomplete. Please reinstall Gridlark.";
constexpr const char* kWorkerUnresponsiveCaption = "Gridlark Worker unresponsive";
const std::string kWorkerUnresponsiveText =
    std::string("Gridlark could not get an answer from its companion plugin Gridlark Worker (which is needed for "
                "recording clips). This should not happen. Please send an email to ") +
    GRIDLARK_SUPPORT_CONTACT + " if this problem persists. Thanks.";

using PublishedWorkerFunction = Worker* (*)();

int chainFxCount(MediaTrack* track, bool inputFxChain) {
  return inputFxChain ? TrackFX_GetRecCount(track) : TrackFX_GetCount(track);
}

bool isWorkerEntry(const vessaloft::ChunkRegion& block) {
  return block.getTagName() == std::string("VST") && block.getFirstLine().contains(kWorkerFileMarker);
}

// The worker's whole entry: from its "BYPASS " line before the block to the
// end of its "WAK 0" line after it.
vessaloft::ChunkRegion workerEntryRegion(const vessaloft::ChunkRegion& block) {
  return block.extendBackToLineStartingWith("BYPASS ").extendToLineStartingWith("WAK 0").extendToLineEnd();
}

}  // namespace

Worker* Gridlark::getOrAddWorker(MediaTrack* track, bool inputFxChain, bool keepLast) {
  int index = TrackFX_AddByName(track, kWorkerEffectName, inputFxChain, kAddWhenMissing);
  if (index == -1) index = TrackFX_AddByName(track, kWorkerFileName, inputFxChain, kAddWhenMissing);
  if (index == -1) {
    showInstallationIncompleteMessage();
    return nullptr;
  }
  const int fx = inputFxChain ? index + kInputFxFlag : index;
  if (keepLast && chainFxCount(track, inputFxChain) != index + 1) {
    // A worker that records stays where it is: the move goes through the
    // track's chunk, which would take it out of its take and make the take's
    // item anew. The request then finds it busy.
    Worker* current = bindWorkerAt(track, fx);
    if (!current || current->isBusy()) return current;
    // The worker must see what every other plug-in of the chain made of the
    // signal: all its entries go, and REAPER appends a new instance.
    vessaloft::Chunk chunk = readTrackChunk(track);
    // Writing back a state that was never read would wipe the track.
    if (isEmptyChunk(chunk)) {
      reportUnmovableWorker(track, inputFxChain);
      return nullptr;
    }
    removeWorkerFromChainChunk(inputFxChain, chunk);
    const std::shared_ptr<std::string>& text = chunk.getContent();
    SetTrackStateChunk(track, text ? text->c_str() : "", true);
    return getOrAddWorker(track, inputFxChain, false);
  }
  return bindWorkerAt(track, fx);
}

Worker* Gridlark::bindWorkerAt(MediaTrack* track, int fx) {
  if (!TrackFX_GetEnabled(track, fx)) TrackFX_SetEnabled(track, fx, true);
  // The worker answers synchronously: it is the published one right after.
  TrackFX_SetParamNormalized(track, fx, kPublishParam, 1.0);
  auto published = reinterpret_cast<PublishedWorkerFunction>(plugin_getapi(kWorkerApiName));
  if (!published) {
    showInstallationIncompleteMessage();
    return nullptr;
  }
  Worker* worker = published();
  if (!worker) {
    showWorkerUnresponsiveMessage();
    return nullptr;
  }
  // The next request must publish again, so it never gets this instance by accident.
  worker->unpublish();
  return worker;
}

Worker* Gridlark::workerForRecordSource(MediaTrack* track, int recordSource) {
  return getOrAddWorker(track, recordSource != RecordingSession::kRecordOutput, true);
}

void Gridlark::removeWorkerFromChainChunk(bool inputFxChain, vessaloft::Chunk& chunk) {
  const char* chainTag = inputFxChain ? "FXCHAIN_REC" : "FXCHAIN";
  std::optional<vessaloft::ChunkRegion> chain = chunk.getWholeRegion().findChildByTag(0, chainTag);
  size_t offset = 1;
  while (chain) {
    std::optional<vessaloft::ChunkRegion> block = chain->findFirstChildFrom(offset);
    if (!block) return;
    if (isWorkerEntry(*block)) {
      const vessaloft::ChunkRegion entry = workerEntryRegion(*block);
      if (entry.isValid() && entry.getEndPos() <= chain->getEndPos()) {
        const size_t removedAt = entry.getStartPos();
        chunk.removeRegion(entry);
        // The text behind the entry moved back: the chain is found again and
        // the search goes on where the entry was, so that a duplicate right
        // behind it goes too.
        chain = chunk.getWholeRegion().findChildByTag(0, chainTag);
        if (chain) offset = removedAt - chain->getStartPos();
        continue;
      }
    }
    offset = block->getEndPos() - chain->getStartPos();
  }
}

void Gridlark::showInstallationIncompleteMessage() {
  askUser(kInstallationIncompleteText, kInstallationIncompleteCaption, MB_OK);
}

// The recording that asked for the worker does not start: a worker with
// plug-ins after it would record what they have not yet made of the signal.
void Gridlark::reportUnmovableWorker(MediaTrack* track, bool inputFxChain) {
  const std::string message = std::string("Gridlark could not move Gridlark Worker to the end of the ") +
                              (inputFxChain ? "input FX chain" : "FX chain") + " of track \"" +
                              getTrackDisplayName(track) +
                              "\": REAPER did not hand out the track's state. The track was left as it is, and the "
                              "recording did not start.\n";
  ShowConsoleMsg(message.c_str());
}

void Gridlark::showWorkerUnresponsiveMessage() {
  askUser(kWorkerUnresponsiveText.c_str(), kWorkerUnresponsiveCaption, MB_OK);
}

}  // namespace gridlark
