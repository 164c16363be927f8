#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/vst/vst2.h"
#include "sim/host/AudioThread.h"
#include "sim/host/HostLog.h"
#include "sim/host/Transport.h"

namespace sim {

class Plugin;

// REAPER's extensions of the VST host callback.
// API lookup: opcode and index below, the function's name in ptr; the answer
// is the function's address or 0.
constexpr VstInt32 kReaperApiLookupOpcode = static_cast<VstInt32>(0xDEADBEEF);
constexpr VstInt32 kReaperApiLookupIndex = static_cast<VstInt32>(0xDEADF00D);
// Parameter-list notice: audioMasterVendorSpecific with this index, value
// audioMasterAutomate and ptr to two int32 {first index, count}; the count is
// negative for a removal.
constexpr VstInt32 kReaperParamListIndex = static_cast<VstInt32>(0xDEADBEEF);

// One simulated host process: it answers the VST host callback for every
// plug-in instance loaded through it (see Plugin::load) and records what each
// instance tells it. Settings may be changed at any time; sample rate and
// block size reach a plug-in when it is loaded.
//
// The host callback carries no host pointer, so calls are routed by effect:
// a registered effect goes to its instance; an unknown or null effect during
// an instance's entry call goes to the instance being loaded on that thread;
// anything else goes to the most recently created live Host and is recorded
// in its unattributed log. Plug-ins must be destroyed before their host; a
// host that dies first closes the instances still open.
class Host {
 public:
  using ApiResolver = std::function<void*(const char* name)>;
  using TimeInfoProvider = std::function<VstTimeInfo(AEffect* effect)>;
  using ParamListHook = std::function<void(AEffect* effect, int first, int count)>;
  using VendorSpecificHook =
      std::function<VstIntPtr(AEffect* effect, VstInt32 index, VstIntPtr value, void* ptr, float opt)>;
  // Sees every recorded call as it arrives (plugin is null when unattributed).
  using CallObserver = std::function<void(Plugin* plugin, const HostCall& call)>;
  // Called with an instance about to be closed, while it still answers.
  using CloseObserver = std::function<void(Plugin& plugin)>;

  static constexpr double kDefaultSampleRate = 44100.0;
  static constexpr int kDefaultBlockSize = 512;
  static constexpr int kDefaultVendorVersion = 62900;  // 6.29.0, coded decimally

  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  void setSampleRate(double rate);
  double sampleRate() const;
  void setBlockSize(int frames);
  int blockSize() const;

  void setProductString(const std::string& product);  // "REAPER" by default
  std::string productString() const;
  void setVendorString(const std::string& vendor);
  void setVendorVersion(int version);  // major * 10000 + minor * 100 + patch
  // What audioMasterCanDo answers for `capability`; 0 withdraws it.
  void setCanDo(const std::string& capability, VstIntPtr answer);
  // On the audio thread, the process level is offline (4) instead of realtime (2).
  void setOfflineRendering(bool offline);

  // Time info: from the provider when one is installed, else from the
  // scripted transport; either way reduced to the flags the plug-in asked for.
  void setTransport(const Transport& transport);
  Transport transport() const;
  void setTimeInfoProvider(TimeInfoProvider provider);

  void setApiResolver(ApiResolver resolver);  // none: every lookup answers 0
  void setParamListHook(ParamListHook hook);
  void setVendorSpecificHook(VendorSpecificHook hook);
  void setCallObserver(CallObserver observer);
  void setCloseObserver(CloseObserver observer);

  // Folders searched for a plug-in given by bare file name (with or without ".so").
  void addPluginDirectory(const std::string& directory);
  std::vector<std::string> pluginDirectories() const;

  // The audio thread of this host; Plugin's process and event calls run on it.
  AudioThread& audioThread() { return *audioThread_; }

  // Calls that could not be attributed to an instance.
  HostLog unattributedLog() const { return unattributed_.snapshot(); }
  // Forgets the calls of plug-ins that the host did not load (a benchmark's
  // long run would otherwise keep every block's calls).
  void clearUnattributedLog() { unattributed_.clear(); }

  // The host callback handed to every plug-in's entry point.
  static audioMasterCallback callback();
  // The host that receives calls with no known effect (most recent live one).
  static Host* current();

 private:
  friend class Plugin;

  static VstIntPtr VSTCALLBACK route(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                     float opt);
  static VstIntPtr dispatch(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
  VstIntPtr answer(Plugin* plugin, AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                   float opt);
  void record(Plugin* plugin, SharedHostLog& log, const HostCall& call) {
    log.add(call);
    // Plug-ins call the host in every block; most runs observe nothing.
    if (hasCallObserver_.load(std::memory_order_relaxed)) [[unlikely]] notifyObserver(plugin, call);
  }
  void notifyObserver(Plugin* plugin, const HostCall& call);
  void notifyClosing(Plugin& plugin);
  VstIntPtr timeInfo(AEffect* effect, VstInt32 requestedFlags);
  void recordEvents(SharedHostLog& log, const VstEvents* events);
  VstIntPtr vendorSpecific(Plugin* plugin, SharedHostLog& log, AEffect* effect, VstInt32 index, VstIntPtr value,
                           void* ptr, float opt);
  void attach(Plugin* plugin);
  void detach(Plugin* plugin);

  mutable std::mutex mutex_;
  double sampleRate_ = kDefaultSampleRate;
  int blockSize_ = kDefaultBlockSize;
  std::string product_ = "REAPER";
  std::string vendor_ = "gridlark-sim";
  int vendorVersion_ = kDefaultVendorVersion;
  std::map<std::string, VstIntPtr> canDo_;
  bool offline_ = false;
  Transport transport_;
  TimeInfoProvider timeInfoProvider_;
  ApiResolver apiResolver_;
  ParamListHook paramListHook_;
  VendorSpecificHook vendorSpecificHook_;
  CallObserver callObserver_;
  CloseObserver closeObserver_;
  std::atomic<bool> hasCallObserver_{false};
  std::vector<std::string> pluginDirectories_;
  std::set<Plugin*> plugins_;
  SharedHostLog unattributed_;
  std::unique_ptr<AudioThread> audioThread_;
};

}  // namespace sim
