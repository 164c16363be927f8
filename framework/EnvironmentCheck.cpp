/*
 * Finds out whether the plug-in can run in its host, and words the message for the user when it
 * cannot. checkEnvironment tests the host, then tries to load REAPER's functions, and only when
 * that fails looks into the bridging settings and adds exceptions for the plug-in. It returns its
 * verdict without storing it: the shared status changes through setEnvironmentStatus alone.
 * environmentMessage turns a verdict into caption and text.
 */
#include "framework/EnvironmentCheck.h"

#include <atomic>

#include "framework/IniFiles.h"
#include "framework/PathText.h"
#include "framework/Paths.h"
#include "framework/ReaperApiBinding.h"
#include "kit/Hosts.h"
#include "kit/IPlugBase.h"

namespace vessaloft {

namespace {

// Atomic, so one thread may read it while another sets it. Until a status is set, isEnvironmentOk
// answers false.
std::atomic<int> environmentStatus{ENVIRONMENT_UNCHECKED};

// The bridging settings name a plug-in by its library file.
#if defined(_WIN32)
constexpr const char* kLibrarySuffix = ".dll";
#else
constexpr const char* kLibrarySuffix = ".so";
#endif

constexpr const char* kNativeException = "0 -1";
constexpr const char* kBridgeSection = "vst_dll_options";

std::string separateProcessPrefix(const std::string& name) {
  return "Looks like you prefer to run VST plugins in a separate process. However, " + name +
         " doesn't work as a separate process.\n\n";
}

}  // namespace

EnvironmentStatus getEnvironmentStatus() { return static_cast<EnvironmentStatus>(environmentStatus.load()); }

void setEnvironmentStatus(EnvironmentStatus status) { environmentStatus.store(status); }

bool isEnvironmentOk() { return getEnvironmentStatus() == ENVIRONMENT_OK; }

EnvironmentStatus checkEnvironment(IPlugBase& plug, audioMasterCallback hostCallback, const std::string& pluginName) {
  // Stored before any test, so it is kept even when the host is then refused.
  setStoredHostCallback(hostCallback);
  if (plug.GetHost() != kHostReaper) {
    return ENVIRONMENT_HOST_NOT_REAPER;
  }
  // Zero counts as success. In that case no setting is read and no exception is written.
  if (loadReaperApi(getReaperApiFunction) == 0) {
    return ENVIRONMENT_OK;
  }
  // With both settings native, bridging does not explain the failure, so the general requirements
  // are reported and the ini files stay untouched.
  if (isBridgeSettingNative("vstbr32") && isBridgeSettingNative("vstbr64")) {
    return ENVIRONMENT_REQUIREMENTS_NOT_MET;
  }
  // Two statements on purpose: joined by &&, a false from the first call would skip the second and
  // leave the 32-bit file without its exception.
  const bool had64 = ensureBridgeException(getVstBridge64IniPath(), pluginName);
  const bool had32 = ensureBridgeException(getVstBridge32IniPath(), pluginName);
  // Only when both files already had the exception has it proved ineffective. If just one was
  // missing, it has now been added and a restart may help.
  return had64 && had32 ? ENVIRONMENT_BRIDGE_EXCEPTION_INEFFECTIVE : ENVIRONMENT_BRIDGE_EXCEPTION_ADDED;
}

// An unknown folder and a missing setting both count as native. Otherwise the value must contain a
// 0 or a 3: "3" is native, "1" is not.
bool isBridgeSettingNative(const std::string& key) {
  const boost::filesystem::path folder = getAppDataReaperPath();
  if (folder.empty()) {
    return true;
  }
  const std::string value = readIniString(utf8FromPath(folder / "REAPER.ini"), "REAPER", key);
  return value.empty() || value.find_first_of("03") != std::string::npos;
}

std::string bridgeExceptionKey(const std::string& pluginName) { return pluginName + kLibrarySuffix; }

// True means the exception was there already, false that it was written just now. An entry with
// any other value is overwritten.
bool ensureBridgeException(const std::string& iniPath, const std::string& pluginName) {
  const std::string key = bridgeExceptionKey(pluginName);
  if (readIniString(iniPath, kBridgeSection, key) == kNativeException) {
    return true;
  }
  writeIniString(iniPath, kBridgeSection, key, kNativeException);
  return false;
}

std::optional<EnvironmentMessage> environmentMessage(EnvironmentStatus status, const std::string& name,
                                                     const std::string& minReaperVersion) {
  const std::string failed = "Failed to run " + name;
  switch (status) {
    case ENVIRONMENT_REQUIREMENTS_NOT_MET:
      return EnvironmentMessage{
          failed, "Please note the following requirements:\n\n1. " + name + " runs in REAPER versions >= " +
                      minReaperVersion + " only.\n\n2. " + name +
                      " 32-bit doesn't run in REAPER 64-bit. Make sure you let REAPER 64-bit see " + name +
                      " 64-bit.\n\n3. " + name +
                      " runs in native mode only. It's not compatible with the modes \"In separate plug-in "
                      "process\" and \"In dedicated process per-plugin\"."};
    case ENVIRONMENT_BRIDGE_EXCEPTION_ADDED:
      return EnvironmentMessage{failed, separateProcessPrefix(name) + name +
                                            " just added an exception so it will run as native process in future. "
                                            "Please restart REAPER."};
    case ENVIRONMENT_BRIDGE_EXCEPTION_INEFFECTIVE:
      return EnvironmentMessage{failed, separateProcessPrefix(name) + "An exception for " + name +
                                            " has already been added but it still doesn't run. Something seems to "
                                            "be wrong here."};
    // The caption is the bare name here, without the "Failed to run" of the other messages.
    case ENVIRONMENT_HOST_NOT_REAPER:
      return EnvironmentMessage{name, name +
                                          " is not supported in this host. It works in REAPER only. This message "
                                          "will disappear next time you're starting this host."};
    // Neither status is a failure to report, so the caller gets no message.
    case ENVIRONMENT_UNCHECKED:
    case ENVIRONMENT_OK:
      break;
  }
  return std::nullopt;
}

}  // namespace vessaloft
