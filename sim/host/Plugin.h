#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vst/vst2.h"
#include "sim/host/AudioBuffer.h"
#include "sim/host/HostLog.h"
#include "sim/host/LoadError.h"
#include "sim/host/VstEventList.h"

namespace sim {

class Host;

// The file Plugin::load would load for `pathOrName`; throws LoadError when
// there is none.
std::string resolvePluginPath(const Host& host, const std::string& pathOrName);

// One plug-in instance loaded by a Host, as REAPER loads it.
//
// Dispatcher and parameter calls run on the calling thread (REAPER's main
// thread is the test's thread). Process and event calls run on the host's
// audio thread, in lockstep with the caller, or at once when the caller is
// already on it.
class Plugin {
 public:
  // Loads the module (os::loadLibrary), calls VSTPluginMain (or
  // main) with the host callback, checks the effect's magic number, then sends
  // effOpen, effSetSampleRate, effSetBlockSize and effMainsChanged(1).
  // `pathOrName` is a path (it holds a '/') or a file name looked up in the
  // host's plug-in folders, with or without ".so". Throws LoadError naming the
  // file and the reason.
  static std::unique_ptr<Plugin> load(Host& host, const std::string& pathOrName);

  ~Plugin();
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  // Suspends (effMainsChanged 0) and closes (effClose); idempotent. The
  // module stays loaded for the life of the process.
  // The log stays readable afterwards.
  void close();
  bool isOpen() const { return effect_ != nullptr; }

  Host& host() const { return *host_; }  // valid while the host lives
  AEffect* effect() const { return effect_; }
  const std::string& path() const { return path_; }

  // Throws std::logic_error once closed.
  VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                     float opt = 0.0f);
  void setParameter(int index, float value);
  float getParameter(int index);

  int numParams() const { return effect_ ? effect_->numParams : 0; }
  int numPrograms() const { return effect_ ? effect_->numPrograms : 0; }
  int numInputs() const { return effect_ ? effect_->numInputs : 0; }
  int numOutputs() const { return effect_ ? effect_->numOutputs : 0; }
  int uniqueId() const { return effect_ ? effect_->uniqueID : 0; }
  int version() const { return effect_ ? effect_->version : 0; }  // effect record's version
  int flags() const { return effect_ ? effect_->flags : 0; }

  std::string effectName();
  std::string vendorString();
  std::string productString();
  int vendorVersion();  // effGetVendorVersion
  int category();       // effGetPlugCategory
  std::string paramName(int index);
  std::string paramLabel(int index);
  std::string paramDisplay(int index);
  std::string programName(int index);  // effGetProgramNameIndexed
  std::string currentProgramName();    // effGetProgramName
  int currentProgram();

  // effGetChunk / effSetChunk: the bank (index 0) or, with preset, the current
  // program (index 1). An empty vector when the plug-in gives no chunk.
  std::vector<uint8_t> getChunk(bool preset);
  bool setChunk(const std::vector<uint8_t>& bytes, bool preset);
  // When the host last handed the plug-in a state: a number that grows with
  // every setChunk of any instance; 0 before the first.
  unsigned long long lastStateLoad() const { return lastStateLoad_; }
  // The number of the last state handed to any instance so far.
  static unsigned long long stateLoadsSoFar();

  // Audio: channel arrays of at least numInputs / numOutputs channels. The same
  // buffers may serve as input and output (processing in place).
  void processFloat(float** inputs, float** outputs, int frames);
  void processFloat(AudioBuffer<float>& inputs, AudioBuffer<float>& outputs);
  void processDouble(double** inputs, double** outputs, int frames);
  void processDouble(AudioBuffer<double>& inputs, AudioBuffer<double>& outputs);

  // effProcessEvents; true when the plug-in answers 1.
  bool sendEvents(VstEventList& events);
  bool sendMidi(uint8_t status, uint8_t data1, uint8_t data2, int offset = 0);
  bool sendSysEx(const std::vector<uint8_t>& bytes, int offset = 0);

  // What this instance told the host, from its entry call on.
  HostLog log() const { return log_.snapshot(); }
  void clearLog() { log_.clear(); }
  void clearMidiOut() { log_.clearMidiOut(); }

 private:
  unsigned long long lastStateLoad_ = 0;
  friend class Host;

  Plugin(Host& host, std::string path);
  void open(VstPluginMainProc entry);
  AEffect* requireOpen(const char* operation) const;
  std::string dispatchString(VstInt32 opcode, VstInt32 index);
  void onAudioThread(const std::function<void()>& work);
  template <typename Sample>
  void checkBuffers(const AudioBuffer<Sample>& inputs, const AudioBuffer<Sample>& outputs) const;

  Host* host_;
  std::string path_;
  AEffect* effect_ = nullptr;
  SharedHostLog log_;
};

}  // namespace sim
