// Binds the plug-in base to the VST 2.4 binary interface: owns the effect
// record the host holds, answers the host's callbacks, and reaches the host
// through its callback.
#pragma once

#include "kit/IPlugBase.h"
#include "platform/vst/vst2.h"

// The record given to the host points back at this object, so an instance must keep its address
// while the host uses it. On effClose the dispatcher deletes the object, so it must have been
// created with new, and nothing may use it or its record afterwards.
class IPlugVST : public IPlugBase {
 public:
  // Holds from construction until the host sends effSetBlockSize.
  static constexpr int kBlockSizeAtStart = 1024;

  IPlugVST(audioMasterCallback hostCallback, int nParams, const char* channelIOText, int nPresets,
           const char* effectName, const char* productName, const char* vendorName, int vendorVersion, int uniqueID,
           int manufacturerID, int latency, bool doesMidi, bool doesChunks, bool isInstrument);
  ~IPlugVST() override;

  // A reference to the live record, so later changes to flags, channel counts and delay show
  // through it.
  AEffect& GetAEffect() { return effect_; }
  audioMasterCallback GetHostCallback() const { return hostCallback_; }
  const ERect& GetEditorRect() const { return editorRect_; }
  // A bit mask filled by CanDo as the host asks about two capabilities; 0 until then.
  int GetCockosExtensions() const { return cockosExtensions_; }

  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;
  void InformHostOfProgramChange() override;
  bool IsRenderingOffline() override;
  int GetSamplePos() override;
  double GetTempo() override;
  void GetTimeSig(int* numerator, int* denominator) override;
  void GetTime(ITimeInfo* timeInfo) override;
  // Identifies the host on the first call only.
  int GetHost() override;
  void ResizeGraphics(int width, int height) override;
  void HostSpecificInit() override;
  void AttachGraphics(IGraphics* graphics) override;
  void SetLatency(int samples) override;
  bool SendMidiMsg(const IMidiMsg& msg) override;
  bool SendSysEx(const ISysEx& sysEx) override;

  // The callbacks in the effect record. Each holds the instance lock for its
  // whole run and lets no exception reach the host.
  static VstIntPtr VSTCALLBACK VSTDispatcher(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                             void* ptr, float opt);
  static void VSTCALLBACK VSTProcess(AEffect* effect, float** inputs, float** outputs, VstInt32 nFrames);
  static void VSTCALLBACK VSTProcessReplacing(AEffect* effect, float** inputs, float** outputs, VstInt32 nFrames);
  static void VSTCALLBACK VSTProcessDoubleReplacing(AEffect* effect, double** inputs, double** outputs,
                                                    VstInt32 nFrames);
  static float VSTCALLBACK VSTGetParameter(AEffect* effect, VstInt32 idx);
  static void VSTCALLBACK VSTSetParameter(AEffect* effect, VstInt32 idx, float value);

 private:
  VstIntPtr CallHost(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                     float opt = 0.0f);
  VstTimeInfo* GetHostTime(VstInt32 filter);
  void UpdateChannelCounts();
  void EnsureMidiRequested();

  // The dispatcher's work for one opcode, with the lock held.
  VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
  // These helpers rely on the lock taken in VSTDispatcher and do not take it themselves.
  VstIntPtr DispatchProgram(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr);
  VstIntPtr DispatchParameter(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
  VstIntPtr DispatchEditor(VstInt32 opcode, void* ptr);
  // Points data at a member buffer, which stays valid only until the next GetChunk or SetChunk
  // that uses the same buffer.
  VstIntPtr GetChunk(VstInt32 index, void** data);
  VstIntPtr SetChunk(VstInt32 index, VstIntPtr size, const void* data);
  VstIntPtr ProcessEvents(const VstEvents* events);
  VstIntPtr GetPinProperties(bool input, VstInt32 index, VstPinProperties* properties);
  VstIntPtr SetSpeakerArrangement(const VstSpeakerArrangement* in, const VstSpeakerArrangement* out);
  VstIntPtr String2Parameter(VstInt32 index, const char* text);
  VstIntPtr GetParameterProperties(VstInt32 index, VstParameterProperties* properties);
  VstIntPtr VendorSpecific(VstInt32 index, VstIntPtr value, void* ptr, float opt);
  VstIntPtr CanDo(const char* capability);

  // The host receives the address of this rectangle, so it must outlive the call that asks for it.
  ERect editorRect_{};
  // May be null; CallHost checks it.
  audioMasterCallback hostCallback_;
  // Both arrangements are also handed out by address, for effGetSpeakerArrangement.
  VstSpeakerArrangement inputSpeakerArrangement_{};
  VstSpeakerArrangement outputSpeakerArrangement_{};
  // Set at the start of HostSpecificInit, before its work is done.
  bool hostSpecificInitDone_ = false;
  int cockosExtensions_ = 0;
  // Program and bank data have separate buffers, so saving one program leaves a bank pointer the
  // host still holds untouched.
  ByteChunk stateChunk_;
  ByteChunk bankStateChunk_;
  // The braces zero the fields that the constructor does not fill.
  AEffect effect_{};
};
