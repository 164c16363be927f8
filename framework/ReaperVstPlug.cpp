/*
 * Ties a plug-in instance to the REAPER session around it. Set-up checks the environment,
 * remembers the current project and joins the registry, which hands out the ID that is then
 * written into a parameter. Plug-in name, parameter index and ID together form the query by which
 * the instance later finds its own FX. Until set-up has succeeded the project is null and
 * getFxLocation answers with an empty location.
 */
#include "framework/ReaperVstPlug.h"

#include "framework/MessageBoxes.h"
#include "platform/reaper/ReaperApi.h"

namespace vessaloft {

namespace {

// REAPER may have closed the project that held the track since it was cached.
bool isTrackInOpenProject(MediaTrack* track) {
  // Both API functions are pointers that can be null, so they are tested before use; without them
  // the track counts as not found.
  if (!track || !EnumProjects || !ValidatePtr2) {
    return false;
  }
  for (int i = 0;; ++i) {
    ReaProject* project = EnumProjects(i, nullptr, 0);
    if (!project) {
      return false;
    }
    // REAPER itself is asked whether the project still has this pointer, so a stale track is not
    // dereferenced here.
    if (ValidatePtr2(project, track, "MediaTrack*")) {
      return true;
    }
  }
}

}  // namespace

ReaperVstPlug::ReaperVstPlug(int nParams, int nPresets, audioMasterCallback hostCallback, InstanceRegistry& registry,
                             const PlugIdentity& identity)
    : IPlugVST(hostCallback, nParams, identity.channelIOText, nPresets, identity.effectName, identity.productName,
               identity.vendorName, identity.vendorVersion, identity.uniqueId, identity.manufacturerId,
               identity.latency, identity.doesMidi, identity.doesChunks, identity.isInstrument),
      registry(&registry) {}

ReaperVstPlug::~ReaperVstPlug() {
  if (registry->hasInstanceIdParam()) {
    registry->leave(this);
  }
}

void ReaperVstPlug::OnParamChange(int index) {
  if (!isEnvironmentOk()) {
    return;
  }
  PluginLockGuard guard(GetLock());
  // The ID is -1 until the registry gives one, so earlier changes pass through. Afterwards, a
  // loaded state that writes 7 into instance 3 is answered by writing 3 back.
  if (index == registry->getInstanceIdParamIndex() && registry->hasInstanceIdParam() && instanceId >= 0) {
    setInstanceIdParam(instanceId);
  }
}

EnvironmentStatus ReaperVstPlug::setUpInstance(audioMasterCallback hostCallback,
                                               const std::string& minReaperVersion) {
  const EnvironmentStatus status = setUpWithoutMessage(hostCallback);
  if (const auto message = environmentMessage(status, registry->getPluginName(), minReaperVersion)) {
    showMessageBox(*this, message->text, message->caption, kMessageBoxOk);
  }
  return status;
}

EnvironmentStatus ReaperVstPlug::setUpInstance(audioMasterCallback hostCallback) {
  return setUpWithoutMessage(hostCallback);
}

EnvironmentStatus ReaperVstPlug::setUpWithoutMessage(audioMasterCallback hostCallback) {
  const EnvironmentStatus status = checkEnvironment(*this, hostCallback, registry->getPluginName());
  setEnvironmentStatus(status);
  if (status == ENVIRONMENT_OK) {
    // Index -1 means the current project. EnumProjects is called without a null test, so this has
    // to stay behind the status check.
    project = EnumProjects(-1, nullptr, 0);
    setUpInstanceId();
  }
  return status;
}

void ReaperVstPlug::setUpInstanceId() {
  if (!registry->hasInstanceIdParam()) {
    return;
  }
  IParam* param = GetParam(registry->getInstanceIdParamIndex());
  if (!param) {
    return;
  }
  // The range has to be set before setInstanceIdParam, which normalizes the ID against it.
  param->InitInt("Instance ID", 0, 0, kMaxInstanceId, "", "");
  instanceId = registry->join(this);
  setInstanceIdParam(instanceId);
}

void ReaperVstPlug::setInstanceIdParam(int id) {
  const int index = registry->getInstanceIdParamIndex();
  IParam* param = GetParam(index);
  if (!param) {
    return;
  }
  const double normalized = param->GetNormalized(id);
  param->SetNormalized(normalized);
  InformHostOfParamChange(index, normalized);
}

FxQuery ReaperVstPlug::ownFxQuery() const {
  return {registry->getPluginName(), registry->getInstanceIdParamIndex(), instanceId};
}

FxLocation ReaperVstPlug::getFxLocation() {
  if (!project) {
    return {};
  }
  // A search that finds nothing leaves the cache empty, so the next call searches again.
  if (fxLocation.isEmpty()) {
    fxLocation = locateFx(ownFxQuery());
  } else {
    refreshFxLocation();
  }
  return fxLocation;
}

void ReaperVstPlug::refreshFxLocation() {
  // The track is checked first because the GUID is read through its pointer.
  if (!isTrackInOpenProject(fxLocation.track)) {
    fxLocation = {};
    return;
  }
  const std::optional<std::string> guid = readFxGuid(fxLocation.track, fxLocation.fxIndex, fxLocation.isInputFx);
  if (guid && *guid == fxLocation.fxGuid) {
    return;
  }
  // Another FX now holds the slot, or none does. Only the same track is searched here.
  fxLocation = findFxOnTrack(fxLocation.track, ownFxQuery());
}

}  // namespace vessaloft
