// The plug-in base of both deliverables: a VST plug-in that lives only inside
// REAPER. It checks its environment and binds REAPER's API at start-up, keeps
// the project it was created in, gives itself a per-instance Instance ID
// shown in a parameter, and finds its own FX in REAPER's projects.
#pragma once

#include <string>

#include "framework/EnvironmentCheck.h"
#include "framework/FxLocation.h"
#include "framework/FxSearch.h"
#include "framework/InstanceRegistry.h"
#include "framework/PlugIdentity.h"
#include "kit/IPlugVST.h"
#include "platform/reaper/ReaperTypes.h"

namespace vessaloft {

class ReaperVstPlug : public IPlugVST {
 public:
  static constexpr int kMaxInstanceId = 100000;

  // Takes no lock and calls no host function: the derived class attaches its
  // GUI and then calls setUpInstance.
  ReaperVstPlug(int nParams, int nPresets, audioMasterCallback hostCallback, InstanceRegistry& registry,
                const PlugIdentity& identity);
  ~ReaperVstPlug() override;

  // Keeps the Instance ID parameter showing this instance's own ID, whatever
  // the host or a loaded state writes into it. Does nothing unless the
  // environment is ok.
  void OnParamChange(int index) override;

  // Checks the environment, binds REAPER's API and, when all is well,
  // captures the current project and sets up the Instance ID; then explains
  // any failure in a message box.
  EnvironmentStatus setUpInstance(audioMasterCallback hostCallback, const std::string& minReaperVersion);
  // The same without a message.
  EnvironmentStatus setUpInstance(audioMasterCallback hostCallback);

  // REAPER's current project at start-up; null unless the environment was ok.
  ReaProject* getProject() const { return project; }
  // -1 until start-up gives one, and for deliverables without the parameter.
  int getInstanceId() const { return instanceId; }
  InstanceRegistry& getRegistry() const { return *registry; }

  // Where this instance's own FX sits; the empty location when it is not
  // found. The answer is cached and checked against the FX's GUID on each
  // call: after a move the call empties the cache and the next one searches
  // all projects again.
  FxLocation getFxLocation();

 protected:
  // Writes the ID into the Instance ID parameter and tells the host, without
  // running OnParamChange.
  void setInstanceIdParam(int id);

 private:
  EnvironmentStatus setUpWithoutMessage(audioMasterCallback hostCallback);
  void setUpInstanceId();
  FxQuery ownFxQuery() const;
  void refreshFxLocation();

  InstanceRegistry* registry;
  int instanceId = -1;
  ReaProject* project = nullptr;
  FxLocation fxLocation;
};

}  // namespace vessaloft
