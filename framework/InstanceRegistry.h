// The live instances of one deliverable in this process. The set changes only
// while instances are built and destroyed, on the host's main thread; readers
// iterate a copy.
#pragma once

#include <set>
#include <string>

namespace vessaloft {

class ReaperVstPlug;

class InstanceRegistry {
 public:
  // `pluginName` is the deliverable's library file name without extension.
  // An `instanceIdParamIndex` of -1 means the deliverable has no Instance ID
  // parameter; its instances then neither join the set nor get an ID.
  InstanceRegistry(std::string pluginName, int instanceIdParamIndex);
  InstanceRegistry(const InstanceRegistry&) = delete;
  InstanceRegistry& operator=(const InstanceRegistry&) = delete;

  const std::string& getPluginName() const { return pluginName; }
  int getInstanceIdParamIndex() const { return instanceIdParamIndex; }
  bool hasInstanceIdParam() const { return instanceIdParamIndex != -1; }

  std::set<ReaperVstPlug*> getInstances() const { return instances; }
  // The instance with the lowest address; null when there is none.
  ReaperVstPlug* getFirstInstance() const;
  bool hasSingleInstance() const { return instances.size() == 1; }
  // The registered instance with that Instance ID; null when none has it.
  ReaperVstPlug* findInstanceById(int instanceId) const;
  // The registered instance whose FX comes first in REAPER's projects (the
  // current project first); null when no FX of this deliverable is found or
  // none of the registered instances owns it.
  ReaperVstPlug* findInstanceInProjects() const;

  // Adds the instance and answers its new Instance ID: one more than the
  // largest ID among the registered instances, 0 for the first.
  int join(ReaperVstPlug* instance);
  void leave(ReaperVstPlug* instance);

 private:
  std::set<ReaperVstPlug*> instances;
  const int instanceIdParamIndex;
  const std::string pluginName;
};

}  // namespace vessaloft
