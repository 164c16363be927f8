/*
 * Tracks live instances by raw pointer without owning them, so an instance must leave before it is
 * destroyed: join and the ID lookup call into the registered ones. join only answers an ID; the
 * instance has to report it through getInstanceId before the next join, or two could receive the
 * same number.
 */
#include "framework/InstanceRegistry.h"

#include <algorithm>

#include "framework/FxSearch.h"
#include "framework/ReaperVstPlug.h"
#include "platform/reaper/ReaperApi.h"

namespace vessaloft {

InstanceRegistry::InstanceRegistry(std::string pluginName, int instanceIdParamIndex)
    : instanceIdParamIndex(instanceIdParamIndex), pluginName(std::move(pluginName)) {}

ReaperVstPlug* InstanceRegistry::getFirstInstance() const {
  return instances.empty() ? nullptr : *instances.begin();
}

ReaperVstPlug* InstanceRegistry::findInstanceById(int instanceId) const {
  for (ReaperVstPlug* instance : instances) {
    if (instance->getInstanceId() == instanceId) {
      return instance;
    }
  }
  return nullptr;
}

ReaperVstPlug* InstanceRegistry::findInstanceInProjects() const {
  if (!hasInstanceIdParam() || !TrackFX_GetParam) {
    return nullptr;
  }
  // The ID of -1 accepts any instance of the library; the FX found then supplies the ID that is
  // matched against the registered instances.
  const FxLocation found = locateFx({pluginName, instanceIdParamIndex, -1});
  if (found.isEmpty()) {
    return nullptr;
  }
  const double value =
      TrackFX_GetParam(found.getTrack(), found.getReaperFxIndex(), instanceIdParamIndex, nullptr, nullptr);
  return findInstanceById(instanceIdFromNormalized(value));
}

int InstanceRegistry::join(ReaperVstPlug* instance) {
  int largest = -1;
  for (ReaperVstPlug* other : instances) {
    if (other != instance) {
      largest = std::max(largest, other->getInstanceId());
    }
  }
  instances.insert(instance);
  // IDs 0, 1 and 4 give 5, as gaps are not refilled; an empty set gives -1 + 1 = 0.
  return largest + 1;
}

void InstanceRegistry::leave(ReaperVstPlug* instance) { instances.erase(instance); }

}  // namespace vessaloft
