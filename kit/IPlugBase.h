// The host-independent base of every plug-in object: parameters, presets,
// channel layout and buffers, the GUI and the instance lock, and the virtual
// operations through which the host binding and the plug-in reach each other.
#pragma once

#include "kit/ByteChunk.h"
#include "kit/CacheAlignedAllocator.h"
#include "kit/Hosts.h"
#include "kit/IMidiMsg.h"
#include "kit/IParam.h"
#include "kit/IRect.h"
#include "kit/ITimeInfo.h"
#include "kit/ParamArrays.h"
#include "kit/PluginLock.h"
#include "kit/TextBuffer.h"

#include <memory>
#include <string>
#include <vector>

class IGraphics;

constexpr int kApiVst2 = 0;

// The header that opens every state chunk handed to the host.
constexpr int32_t kChunkMagic = 0x70666674;  // reads "tffp" in little-endian bytes
constexpr int32_t kChunkVersion = 0x00010000;

class IPlugBase {
 public:
  // Size of the name buffer given to MidiNoteName, terminator included.
  static constexpr int kMidiNoteNameSize = 64;
  // The largest block size whose buffers are made; hosts render in blocks
  // far below it.
  static constexpr int kMaxBlockSize = 65536;

  IPlugBase(int nParams, const char* channelIOText, int nPresets, const char* effectName, const char* productName,
            const char* vendorName, int vendorVersion, int uniqueID, int manufacturerID, int latency, bool doesMidi,
            bool doesChunks, bool isInstrument, int api);
  virtual ~IPlugBase();
  IPlugBase(const IPlugBase&) = delete;
  IPlugBase& operator=(const IPlugBase&) = delete;

  // --- Hooks the plug-in overrides.
  virtual void Reset();
  virtual void OnParamChange(int paramIdx);
  // Whether reading parameter values runs OnParamChange for a parameter whose
  // value the read left as it was. Default: every parameter hears of it.
  virtual bool AnnouncesUnchangedParamOnRead(int) const { return true; }
  // Default: input i is copied to output i where both exist; other outputs are cleared.
  virtual void ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames);
  virtual void OnGUIOpen() {}
  virtual void OnGUIClose() {}
  virtual void OnIdle() {}
  // Called on every GUI timer tick before the GUI collects dirty controls.
  virtual void OnGUITick(IRect&) {}
  virtual void OnActivate(bool active);
  // Default: MIDI passes through.
  virtual void ProcessMidiMsg(const IMidiMsg& msg);
  virtual void ProcessSysEx(const ISysEx&) {}
  // name holds kMidiNoteNameSize bytes.
  virtual bool MidiNoteName(int noteNumber, char* name);
  virtual bool SerializeState(ByteChunk& chunk);
  // Answers the position after the state, or a negative number on failure.
  virtual int UnserializeState(const ByteChunk& chunk, int startPos);
  virtual void OnWindowResize() {}
  virtual void OnHostIdentified() {}
  // true: the GUI window becomes a child of the host's window; false: a free window.
  virtual bool OpenWindowAsChild() { return true; }
  // The GUI's window is about to be destroyed, on any path; the GUI still
  // answers it as its window. A plug-in that handed it to another host
  // takes it back here.
  virtual void OnGUIWindowClosing() {}
  // Under the lock: sets the parameter, informs the host, runs OnParamChange.
  virtual void SetParameterFromGUI(int paramIdx, double normalizedValue);

  // --- Host services, implemented by the host binding.
  virtual void BeginInformHostOfParamChange(int paramIdx) = 0;
  virtual void InformHostOfParamChange(int paramIdx, double normalizedValue) = 0;
  virtual void EndInformHostOfParamChange(int paramIdx) = 0;
  virtual void InformHostOfProgramChange() = 0;
  virtual bool IsRenderingOffline() { return false; }
  virtual int GetSamplePos() = 0;
  virtual double GetTempo() = 0;
  virtual void GetTimeSig(int* numerator, int* denominator) = 0;
  virtual void GetTime(ITimeInfo* timeInfo) = 0;
  virtual int GetHost() { return host_; }
  virtual int GetAPI() { return api_; }
  virtual void ResizeGraphics(int width, int height) = 0;
  virtual void HostSpecificInit() {}
  // Takes ownership of the GUI.
  virtual void AttachGraphics(IGraphics* graphics);
  virtual void SetLatency(int samples) { latency_ = samples; }
  virtual bool SendMidiMsg(const IMidiMsg& msg) = 0;
  virtual bool SendSysEx(const ISysEx&) { return false; }
  // Shows every parameter's current value in the GUI.
  virtual void RedrawParamControls();
  virtual void PresetsChangedByHost() {}
  virtual void SetBlockSize(int frames);

  // --- Parameters. The list changes only under the instance lock, which the
  // caller holds; the caller also tells the host.
  // Inline: loading a grid's state asks for every parameter several times.
  IParam* GetParam(int idx) const {
    return (idx >= 0 && idx < NParams()) ? params_[static_cast<std::size_t>(idx)] : nullptr;
  }
  int NParams() const { return static_cast<int>(params_.size()); }
  // Inserts a default parameter at idx clamped to 0..count.
  void InsertParam(int idx);
  // `count` default parameters at idx, the later ones moved once.
  void InsertParams(int idx, int count);
  // Removes the parameter at idx; an index outside the list does nothing.
  void RemoveParam(int idx);
  // The `count` parameters from idx, when they are all in the list.
  void RemoveParams(int idx, int count);
  // Room for `count` parameters, so that a list built up to that size is
  // not moved as it grows.
  void ReserveParams(int count);

  // --- Identity and settings.
  const char* GetEffectName() const { return effectName_; }
  const char* GetProductName() const { return productName_; }
  const char* GetVendorName() const { return vendorName_; }
  int GetUniqueID() const { return uniqueID_; }
  int GetManufacturerID() const { return manufacturerID_; }
  // The vendor version as coded (0xMMMMmmpp), or major * 10000 + minor * 100 + patch.
  int GetEffectVersion(bool decimal) const;
  int GetHostVersion(bool decimal) const;
  void SetHost(const char* productString, int version);
  bool DoesMIDI() const { return doesMidi_; }
  bool DoesChunks() const { return doesChunks_; }
  bool IsInstrument() const { return isInstrument_; }
  double GetSampleRate() const { return sampleRate_; }
  void SetSampleRate(double rate) { sampleRate_ = rate; }
  int GetBlockSize() const { return blockSize_; }
  int GetLatency() const { return latency_; }
  int GetTailSize() const { return tailSize_; }
  IGraphics* GetGUI() const { return graphics_; }
  PluginLock& GetLock() { return lock_; }

  // --- Channels.
  int NInChannels() const { return static_cast<int>(inChannels_.size()); }
  int NOutChannels() const { return static_cast<int>(outChannels_.size()); }
  int NConnectedInChannels() const;
  int NConnectedOutChannels() const;
  bool IsInChannelConnected(int idx) const;
  bool IsOutChannelConnected(int idx) const;
  void SetInputChannelConnections(int first, int count, bool connected);
  void SetOutputChannelConnections(int first, int count, bool connected);
  void SetInputLabel(int idx, const char* label);
  void SetOutputLabel(int idx, const char* label);
  const char* GetInputLabel(int idx) const;
  const char* GetOutputLabel(int idx) const;
  // True when some layout pair matches both counts; a negative count matches anything.
  bool LegalIO(int nInputs, int nOutputs) const;
  int NChannelLayouts() const { return static_cast<int>(channelIOPairs_.size()); }

  // --- Presets and state.
  static void InitChunkWithIPlugVer(ByteChunk& chunk);
  // Answers the header version and moves pos past the header; 0 with pos
  // unchanged when there is no header, 0 with pos -1 when it is cut short.
  static int GetIPlugVerFromChunk(const ByteChunk& chunk, int& pos);
  bool SerializeParams(ByteChunk& chunk);
  int UnserializeParams(const ByteChunk& chunk, int startPos);
  // Reads values of an older layout in which the parameters from count on lay
  // shift places lower.
  int UnserializeParamsIncreasingIndex(const ByteChunk& chunk, int startPos, int count, int shift);
  bool SerializePresets(ByteChunk& chunk);
  int UnserializePresets(const ByteChunk& chunk, int startPos);
  void ModifyCurrentPreset(const char* name = nullptr);
  bool RestorePreset(int idx);
  void MakeDefaultPreset(const char* name, int count);
  void EnsureDefaultPreset();
  int NPresets() const { return static_cast<int>(presets_.size()); }
  int GetCurrentPresetIdx() const { return currentPreset_; }
  const char* GetPresetName(int idx) const;
  bool IsPresetInitialized(int idx) const;

 protected:
  // Runs one host block through ProcessDoubleReplacing. Connected channels
  // take the host's buffers in channel order, the others their scratch
  // buffers. A block longer than the scratch buffers is processed in pieces,
  // so nothing is allocated here and no scratch buffer is overrun.
  void ProcessHostBlock(double** inputs, double** outputs, int nFrames);
  // The same for single precision: samples pass through the scratch buffers
  // and are written back (replacing) or added (accumulating) to the host's.
  void ProcessHostBlock(float** inputs, float** outputs, int nFrames, bool accumulate);

  void SetHostKind(int host) { host_ = host; }
  void SetTailSize(int samples) { tailSize_ = samples; }

 private:
  struct InChannel {
    bool connected = false;
    std::vector<double, kit::CacheAlignedAllocator<double>> scratch;
    std::string label;
  };
  struct OutChannel {
    bool connected = false;
    std::vector<double, kit::CacheAlignedAllocator<double>> scratch;
    std::string label;
  };
  struct ChannelIOPair {
    int nIn;
    int nOut;
  };
  struct Preset {
    bool initialized = false;
    char name[kit::kPresetNameSize] = "empty";
    ByteChunk chunk;
  };

  void ParseChannelIO(const char* text);
  int ScratchFrames() const;
  void PointUnconnectedChannelsAtScratch();
  void ProcessPiece(double** inputs, double** outputs, int offset, int nFrames);
  void ProcessFloatPiece(float** inputs, float** outputs, int offset, int nFrames, bool accumulate);
  void CaptureState(Preset& preset);
  int CountPresetsNamed(const char* part) const;

  std::vector<ChannelIOPair> channelIOPairs_;
  PluginLock lock_;
  char effectName_[kit::kNameTextSize] = "";
  char productName_[kit::kNameTextSize] = "";
  char vendorName_[kit::kNameTextSize] = "";
  int uniqueID_;
  int manufacturerID_;
  int vendorVersion_;
  int api_;
  int host_ = kHostNotIdentified;
  int hostVersion_ = 0;
  bool doesChunks_;
  bool isInstrument_;
  bool doesMidi_;
  int currentPreset_ = 0;
  double sampleRate_ = 44100.0;
  int blockSize_ = 0;
  int latency_;
  int tailSize_ = 0;
  IGraphics* graphics_ = nullptr;
  std::vector<IParam*> params_;
  ParamArrays paramArrays_;
  std::vector<Preset> presets_;
  std::vector<double*> inData_;
  std::vector<double*> outData_;
  std::vector<InChannel> inChannels_;
  std::vector<OutChannel> outChannels_;
};
