/*
 * Translates between the host's C-style calls and the plug-in object. The constructor fills an
 * effect record with static callbacks and a pointer back to the object; a callback recovers the
 * object from that pointer, takes its lock and runs the member code. In the other direction,
 * parameter edits, time queries and outgoing MIDI share one call that hands the same record to the
 * host. The channel counts in that record start at the full number and are refreshed from the
 * connected channels when the host opens the effect.
 */
#include "kit/IPlugVST.h"

#include "kit/IGraphics.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Only 0, 1 and 2 channels have a named layout. For larger sizes the count beside the type carries
// the information: 6 channels give kSpeakerArrUserDefined with numChannels 6.
VstInt32 SpeakerArrangementType(int nChannels) {
  switch (nChannels) {
    case 0:
      return kSpeakerArrEmpty;
    case 1:
      return kSpeakerArrMono;
    case 2:
      return kSpeakerArrStereo;
    default:
      return kSpeakerArrUserDefined;
  }
}

// The constructor stores an IPlugVST pointer in object, so the cast back from void* must name that
// same class. A null record or null object gives nullptr, which callers must test.
IPlugVST* PlugOf(AEffect* effect) { return effect ? static_cast<IPlugVST*>(effect->object) : nullptr; }

}  // namespace

IPlugVST::IPlugVST(audioMasterCallback hostCallback, int nParams, const char* channelIOText, int nPresets,
                   const char* effectName, const char* productName, const char* vendorName, int vendorVersion,
                   int uniqueID, int manufacturerID, int latency, bool doesMidi, bool doesChunks, bool isInstrument)
    : IPlugBase(nParams, channelIOText, nPresets, effectName, productName, vendorName, vendorVersion, uniqueID,
                manufacturerID, latency, doesMidi, doesChunks, isInstrument, kApiVst2),
      hostCallback_(hostCallback) {
  inputSpeakerArrangement_.type = SpeakerArrangementType(NInChannels());
  inputSpeakerArrangement_.numChannels = NInChannels();
  outputSpeakerArrangement_.type = SpeakerArrangementType(NOutChannels());
  outputSpeakerArrangement_.numChannels = NOutChannels();

  effect_.magic = kEffectMagic;
  effect_.dispatcher = VSTDispatcher;
  effect_.process = VSTProcess;
  effect_.setParameter = VSTSetParameter;
  effect_.getParameter = VSTGetParameter;
  effect_.processReplacing = VSTProcessReplacing;
  effect_.processDoubleReplacing = VSTProcessDoubleReplacing;
  effect_.numPrograms = NPresets();
  effect_.numParams = NParams();
  effect_.numInputs = NInChannels();
  effect_.numOutputs = NOutChannels();
  effect_.flags = effFlagsCanReplacing | effFlagsCanDoubleReplacing;
  if (doesChunks) effect_.flags |= effFlagsProgramChunks;
  if (LegalIO(1, -1)) effect_.flags |= 1 << 3;
  if (isInstrument) effect_.flags |= effFlagsIsSynth;
  effect_.initialDelay = latency;
  effect_.ioRatio = 1.0f;
  // The static callbacks have no object of their own; PlugOf reads it back from here.
  effect_.object = this;
  effect_.uniqueID = uniqueID;
  effect_.version = GetEffectVersion(true);

  // All channels start connected; HostSpecificInit and SetSpeakerArrangement may disconnect some
  // later.
  SetInputChannelConnections(0, NInChannels(), true);
  SetOutputChannelConnections(0, NOutChannels(), true);
  SetBlockSize(kBlockSizeAtStart);
}

IPlugVST::~IPlugVST() = default;

// --- The host callback.

VstIntPtr IPlugVST::CallHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  // Without a callback the answer is 0, so callers must be able to take 0 as "no answer";
  // GetHostTime then yields a null pointer.
  return hostCallback_ ? hostCallback_(&effect_, opcode, index, value, ptr, opt) : 0;
}

// The host packs a pointer into the integer result, and it may be null. The filter only asks for
// fields; whether they were filled in shows in the returned flags, which callers test before using
// a field.
VstTimeInfo* IPlugVST::GetHostTime(VstInt32 filter) {
  return reinterpret_cast<VstTimeInfo*>(CallHost(audioMasterGetTime, 0, filter));
}

// Begin, automate and end bracket one gesture on a parameter, so they belong in that order with
// the same index.
void IPlugVST::BeginInformHostOfParamChange(int paramIdx) { CallHost(audioMasterBeginEdit, paramIdx); }

void IPlugVST::InformHostOfParamChange(int paramIdx, double normalizedValue) {
  CallHost(audioMasterAutomate, paramIdx, 0, nullptr, static_cast<float>(normalizedValue));
}

void IPlugVST::EndInformHostOfParamChange(int paramIdx) { CallHost(audioMasterEndEdit, paramIdx); }

void IPlugVST::InformHostOfProgramChange() { CallHost(audioMasterUpdateDisplay); }

bool IPlugVST::IsRenderingOffline() {
  return CallHost(audioMasterGetCurrentProcessLevel) == kVstProcessLevelOffline;
}

int IPlugVST::GetSamplePos() {
  const VstTimeInfo* time = GetHostTime(0);
  // Written as a negated comparison so that a NaN position gives 0, as a negative one does.
  if (!time || !(time->samplePos >= 0.0)) return 0;
  const double rounded = time->samplePos + 0.5;
  // Adding 0.5 and cutting the fraction rounds to nearest: 99.6 becomes 100.1, then 100. The limit
  // is tested on the double because converting an out-of-range double to int is undefined.
  return rounded >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(rounded);
}

double IPlugVST::GetTempo() {
  const VstTimeInfo* time = GetHostTime(kVstTempoValid);
  return (time && (time->flags & kVstTempoValid) && time->tempo >= 0.0) ? time->tempo : 0.0;
}

void IPlugVST::GetTimeSig(int* numerator, int* denominator) {
  // Both outputs are written even when the host knows no time signature, as 0 and 0; GetTime
  // leaves its fields alone in that case.
  int num = 0, den = 0;
  const VstTimeInfo* time = GetHostTime(kVstTimeSigValid);
  if (time && (time->flags & kVstTimeSigValid) && time->timeSigNumerator >= 0 && time->timeSigDenominator >= 0) {
    num = time->timeSigNumerator;
    den = time->timeSigDenominator;
  }
  if (numerator) *numerator = num;
  if (denominator) *denominator = den;
}

void IPlugVST::GetTime(ITimeInfo* info) {
  constexpr VstInt32 kWanted = kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstCyclePosValid | kVstTimeSigValid;
  const VstTimeInfo* time = GetHostTime(kWanted);
  if (!info || !time || !(time->flags & kWanted)) return;
  info->samplePos = time->samplePos;
  // A field is replaced only if its flag is set and its value is usable, so whatever the caller
  // put into info serves as the default. The cycle bounds go in as a pair or not at all.
  if ((time->flags & kVstPpqPosValid) && time->ppqPos >= 0.0) info->ppqPos = time->ppqPos;
  if ((time->flags & kVstTempoValid) && time->tempo > 0.0) info->tempo = time->tempo;
  if ((time->flags & kVstBarsValid) && time->barStartPos >= 0.0) info->lastBar = time->barStartPos;
  if ((time->flags & kVstCyclePosValid) && time->cycleStartPos >= 0.0 && time->cycleEndPos >= 0.0) {
    info->cycleStart = time->cycleStartPos;
    info->cycleEnd = time->cycleEndPos;
  }
  if ((time->flags & kVstTimeSigValid) && time->timeSigNumerator > 0 && time->timeSigDenominator > 0) {
    info->numerator = time->timeSigNumerator;
    info->denominator = time->timeSigDenominator;
  }
  info->transportIsRunning = time->flags & kVstTransportPlaying;
  info->transportLoopEnabled = time->flags & kVstTransportCycleActive;
}

int IPlugVST::GetHost() {
  const int known = IPlugBase::GetHost();
  if (known != kHostNotIdentified) return known;
  // The buffer starts empty and its last byte is forced to zero, so an unanswered request reads as
  // an empty name, for which no version is asked.
  char product[256] = "";
  CallHost(audioMasterGetProductString, 0, 0, product);
  product[sizeof(product) - 1] = '\0';
  int version = 0;
  if (product[0] != '\0') version = DecimalToVersion(static_cast<int>(CallHost(audioMasterGetVendorVersion)));
  SetHost(product, version);
  return IPlugBase::GetHost();
}

// The arguments are ignored: the size comes from the attached graphics, which must already have
// its new dimensions. The rectangle is set before OnWindowResize so that code run from there finds
// it current.
void IPlugVST::ResizeGraphics(int, int) {
  IGraphics* graphics = GetGUI();
  if (!graphics) return;
  editorRect_.left = editorRect_.top = 0;
  editorRect_.right = static_cast<VstInt16>(graphics->Width());
  editorRect_.bottom = static_cast<VstInt16>(graphics->Height());
  OnWindowResize();
}

void IPlugVST::UpdateChannelCounts() {
  effect_.numInputs = inputSpeakerArrangement_.numChannels = NConnectedInChannels();
  effect_.numOutputs = outputSpeakerArrangement_.numChannels = NConnectedOutChannels();
}

void IPlugVST::HostSpecificInit() {
  // A second effOpen must not repeat this, as it could undo connections the host has chosen since
  // through SetSpeakerArrangement.
  if (hostSpecificInitDone_) return;
  hostSpecificInitDone_ = true;
  if (HostLimitsInputsToStereo(GetHost())) {
    // Channels are numbered from 0, so a plug-in with 6 inputs keeps 0 and 1 and loses 2 to 5.
    SetInputChannelConnections(2, NInChannels() - 2, false);
    if (NOutChannels() >= 3) SetOutputChannelConnections(2, NOutChannels() - 2, true);
  }
  // Has to follow the connection changes, because it reads the connected counts.
  UpdateChannelCounts();
  OnHostIdentified();
}

void IPlugVST::AttachGraphics(IGraphics* graphics) {
  if (!graphics) return;
  IPlugBase::AttachGraphics(graphics);
  // This flag tells the host that there is an editor. The rectangle is filled along with it, since
  // effEditGetRect hands out its address.
  effect_.flags |= effFlagsHasEditor;
  editorRect_.left = editorRect_.top = 0;
  editorRect_.right = static_cast<VstInt16>(graphics->Width());
  editorRect_.bottom = static_cast<VstInt16>(graphics->Height());
}

void IPlugVST::SetLatency(int samples) {
  effect_.initialDelay = samples;
  IPlugBase::SetLatency(samples);
}

// The event lives on the stack, so it is valid only until the host's call returns. Any answer
// other than 1 counts as not sent.
bool IPlugVST::SendMidiMsg(const IMidiMsg& msg) {
  VstMidiEvent event{};
  event.type = kVstMidiType;
  event.byteSize = sizeof(VstMidiEvent);
  event.deltaFrames = msg.offset;
  event.midiData[0] = static_cast<char>(msg.status);
  event.midiData[1] = static_cast<char>(msg.data1);
  event.midiData[2] = static_cast<char>(msg.data2);
  VstEvents events{};
  events.numEvents = 1;
  events.events[0] = reinterpret_cast<VstEvent*>(&event);
  return CallHost(audioMasterProcessEvents, 0, 0, &events) == 1;
}

bool IPlugVST::SendSysEx(const ISysEx& sysEx) {
  VstMidiSysexEvent event{};
  event.type = kVstSysExType;
  event.byteSize = sizeof(VstMidiSysexEvent);
  event.deltaFrames = sysEx.offset;
  event.dumpBytes = sysEx.size;
  // The bytes are not copied; the cast drops const only because the record's field is a plain char
  // pointer.
  event.sysexDump = const_cast<char*>(reinterpret_cast<const char*>(sysEx.data));
  VstEvents events{};
  events.numEvents = 1;
  events.events[0] = reinterpret_cast<VstEvent*>(&event);
  return CallHost(audioMasterProcessEvents, 0, 0, &events) == 1;
}

// --- Callbacks in the effect record.

void IPlugVST::EnsureMidiRequested() {
  // The audio callbacks send this before each block, not once at the start.
  if (DoesMIDI()) CallHost(audioMasterWantMidi);
}

VstIntPtr IPlugVST::VSTDispatcher(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                  float opt) {
  IPlugVST* plug = PlugOf(effect);
  if (!plug) return 0;
  try {
    if (opcode == effClose) {
      // The lock lives inside the object: wait for other holders, let go,
      // then delete.
      plug->GetLock().acquire();
      plug->GetLock().release();
      delete plug;
      return 0;
    }
    // Taken only after the effClose branch: a guard still alive across the delete would release a
    // lock that no longer exists.
    PluginLockGuard guard(plug->GetLock());
    return plug->Dispatch(opcode, index, value, ptr, opt);
  } catch (...) {
    return 0;
  }
}

void IPlugVST::VSTProcess(AEffect* effect, float** inputs, float** outputs, VstInt32 nFrames) {
  IPlugVST* plug = PlugOf(effect);
  if (!plug) return;
  try {
    PluginLockGuard guard(plug->GetLock());
    plug->EnsureMidiRequested();
    // In VST 2 this entry adds to what the output buffers hold, hence true; VSTProcessReplacing
    // overwrites them and passes false.
    plug->ProcessHostBlock(inputs, outputs, nFrames, true);
  } catch (...) {
  }
}

void IPlugVST::VSTProcessReplacing(AEffect* effect, float** inputs, float** outputs, VstInt32 nFrames) {
  IPlugVST* plug = PlugOf(effect);
  if (!plug) return;
  try {
    PluginLockGuard guard(plug->GetLock());
    plug->EnsureMidiRequested();
    plug->ProcessHostBlock(inputs, outputs, nFrames, false);
  } catch (...) {
  }
}

void IPlugVST::VSTProcessDoubleReplacing(AEffect* effect, double** inputs, double** outputs, VstInt32 nFrames) {
  IPlugVST* plug = PlugOf(effect);
  if (!plug) return;
  try {
    PluginLockGuard guard(plug->GetLock());
    plug->EnsureMidiRequested();
    plug->ProcessHostBlock(inputs, outputs, nFrames);
  } catch (...) {
  }
}

float IPlugVST::VSTGetParameter(AEffect* effect, VstInt32 idx) {
  IPlugVST* plug = PlugOf(effect);
  if (!plug) return 0.0f;
  try {
    PluginLockGuard guard(plug->GetLock());
    const IParam* param = plug->GetParam(idx);
    return param ? static_cast<float>(param->GetNormalized()) : 0.0f;
  } catch (...) {
    return 0.0f;
  }
}

void IPlugVST::VSTSetParameter(AEffect* effect, VstInt32 idx, float value) {
  IPlugVST* plug = PlugOf(effect);
  if (!plug) return;
  try {
    PluginLockGuard guard(plug->GetLock());
    IParam* param = plug->GetParam(idx);
    // NaN and infinity are dropped before they can reach the parameter or its control.
    if (!param || !std::isfinite(value)) return;
    if (IGraphics* graphics = plug->GetGUI()) graphics->SetParameterFromPlug(idx, value, true);
    param->SetNormalized(value);
    // Comes last so that the plug-in finds the new value already stored.
    plug->OnParamChange(idx);
  } catch (...) {
  }
}
