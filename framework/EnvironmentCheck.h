// Whether a plug-in can run: the host must be REAPER, running it natively, so
// that every REAPER API function binds. When it cannot, the user is told why
// and, for a bridged plug-in, REAPER's bridging settings are changed so that
// it runs natively next time.
#pragma once

#include <optional>
#include <string>

#include "platform/vst/vst2.h"

class IPlugBase;

namespace vessaloft {

enum EnvironmentStatus : int {
  ENVIRONMENT_UNCHECKED = 0,
  ENVIRONMENT_OK = 1,
  ENVIRONMENT_REQUIREMENTS_NOT_MET = 2,
  ENVIRONMENT_BRIDGE_EXCEPTION_ADDED = 3,
  ENVIRONMENT_BRIDGE_EXCEPTION_INEFFECTIVE = 4,
  ENVIRONMENT_HOST_NOT_REAPER = 5,
};

// One status for the whole deliverable: every instance's check writes it,
// the last one wins.
EnvironmentStatus getEnvironmentStatus();
void setEnvironmentStatus(EnvironmentStatus status);
bool isEnvironmentOk();

// Stores the host callback, identifies the host through the plug-in and
// binds REAPER's API. `pluginName` names the deliverable's library file (without
// extension) for the bridging exceptions.
EnvironmentStatus checkEnvironment(IPlugBase& plug, audioMasterCallback hostCallback, const std::string& pluginName);

// REAPER runs plug-ins natively unless its setting `key` in "REAPER.ini"
// says otherwise; a missing folder, file or value counts as native.
bool isBridgeSettingNative(const std::string& key);
// The key under which REAPER's bridging settings name the plug-in's library.
std::string bridgeExceptionKey(const std::string& pluginName);
// True when the ini file already tells REAPER to run the plug-in natively;
// otherwise writes that exception and answers false.
bool ensureBridgeException(const std::string& iniPath, const std::string& pluginName);

struct EnvironmentMessage {
  std::string caption;
  std::string text;
};

// The message that explains a status; none for ENVIRONMENT_OK.
std::optional<EnvironmentMessage> environmentMessage(EnvironmentStatus status, const std::string& pluginName,
                                                     const std::string& minReaperVersion);

}  // namespace vessaloft
