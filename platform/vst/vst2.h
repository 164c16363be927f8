// The VST 2.4 binary interface between a host and a plug-in, declared here
// from the published layout of the interface: field order, sizes and opcode
// numbers must match what every VST 2.4 host expects.
#pragma once

#include <cstdint>

#if defined(_WIN32)
// Host and plug-in must agree on who clears the stack after a call, whatever default convention
// each was built with. This matters on 32-bit x86; 64-bit Windows has one convention and ignores
// the keyword.
#define VSTCALLBACK __cdecl
#else
#define VSTCALLBACK
#endif

typedef int16_t VstInt16;
typedef int32_t VstInt32;
// As wide as a pointer, so that a dispatcher call can pass or return an address in it. Its size
// changes between 32-bit and 64-bit builds, and with it the layout of the records that hold one.
typedef intptr_t VstIntPtr;

// Declared ahead because the callback types below take a pointer to the record, while the record
// itself has members of those types.
struct AEffect;

// Plug-in to host. The opcode, from AudioMasterOpcodes, decides what index, value, ptr, opt and
// the result mean.
typedef VstIntPtr(VSTCALLBACK* audioMasterCallback)(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                                    VstIntPtr value, void* ptr, float opt);
// Host to plug-in, with AEffectOpcodes. The signature equals the host callback's, so the compiler
// does not notice opcodes of the wrong direction: 1 is effClose here but audioMasterVersion there.
typedef VstIntPtr(VSTCALLBACK* AEffectDispatcherProc)(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                                      VstIntPtr value, void* ptr, float opt);
// inputs and outputs are arrays of channel pointers, one for each of the record's numInputs and
// numOutputs, and each channel holds sampleFrames samples.
typedef void(VSTCALLBACK* AEffectProcessProc)(AEffect* effect, float** inputs, float** outputs,
                                              VstInt32 sampleFrames);
typedef void(VSTCALLBACK* AEffectProcessDoubleProc)(AEffect* effect, double** inputs, double** outputs,
                                                    VstInt32 sampleFrames);
// Parameter values cross the interface normalised to 0 to 1; the plug-in maps them to its own
// range.
typedef void(VSTCALLBACK* AEffectSetParameterProc)(AEffect* effect, VstInt32 index, float parameter);
typedef float(VSTCALLBACK* AEffectGetParameterProc)(AEffect* effect, VstInt32 index);

// 'VstP'
constexpr VstInt32 kEffectMagic = ('V' << 24) | ('s' << 16) | ('t' << 8) | 'P';

// The effect record. Its layout is the contract with the host.
struct AEffect {
  // Holds kEffectMagic, by which a host recognises a valid record.
  VstInt32 magic;
  // On 64-bit builds four bytes of padding precede this pointer, placing it at byte 8. The layout
  // relies on natural alignment, so a tighter packing setting around this header would break it.
  AEffectDispatcherProc dispatcher;
  AEffectProcessProc process;  // accumulating process, unused in 2.4
  AEffectSetParameterProc setParameter;
  AEffectGetParameterProc getParameter;
  VstInt32 numPrograms;
  VstInt32 numParams;
  VstInt32 numInputs;
  VstInt32 numOutputs;
  VstInt32 flags;
  VstIntPtr resvd1;
  VstIntPtr resvd2;
  // The plug-in's latency in samples, which the host uses for delay compensation.
  VstInt32 initialDelay;
  VstInt32 realQualities;
  VstInt32 offQualities;
  float ioRatio;
  // For the plug-in's own use, typically its instance: the callbacks receive only the record and
  // need a way back to the object behind it.
  void* object;
  void* user;
  // Hosts identify the plug-in by this number, so changing it can keep saved projects from finding
  // the plug-in again.
  VstInt32 uniqueID;
  VstInt32 version;
  // Overwrites the output buffers, whereas process adds to them. effFlagsCanReplacing announces
  // it.
  AEffectProcessProc processReplacing;
  // The host may call this only when effFlagsCanDoubleReplacing is set.
  AEffectProcessDoubleProc processDoubleReplacing;
  // Reserved space that completes the record: on 64-bit builds it starts at byte 136, and 136 + 56
  // = 192, the size asserted at the end.
  char future[56];
};

// Bits combined in AEffect::flags. A synth with an editor and replacing processing sets 1 | 16 |
// 256 = 273.
enum VstAEffectFlags {
  effFlagsHasEditor = 1 << 0,
  effFlagsCanReplacing = 1 << 4,
  // The plug-in saves its state as an opaque block through effGetChunk and effSetChunk, instead of
  // leaving the host to store parameter values.
  effFlagsProgramChunks = 1 << 5,
  effFlagsIsSynth = 1 << 8,
  effFlagsNoSoundInStop = 1 << 9,
  effFlagsCanDoubleReplacing = 1 << 12,
};

// Only the first value is written out and the rest count up from it, so inserting or removing an
// entry renumbers every later one. Entries must therefore stay even when nothing uses them; the
// numbers in the comments are checkpoints for counting.
enum AEffectOpcodes {
  effOpen = 0,
  // The plug-in's last call: it releases its instance here, and the host must not use the record
  // afterwards.
  effClose,
  effSetProgram,
  effGetProgram,
  effSetProgramName,
  effGetProgramName,
  effGetParamLabel,
  effGetParamDisplay,
  effGetParamName,
  effGetVu,
  effSetSampleRate,
  effSetBlockSize,
  // value is 1 to switch processing on and 0 to suspend it.
  effMainsChanged,
  // ptr is an ERect**: the plug-in stores the address of its own rectangle there, so that
  // rectangle must outlive the call.
  effEditGetRect,
  effEditOpen,
  effEditClose,
  effEditDraw,
  effEditMouse,
  effEditKey,
  effEditIdle,
  effEditTop,
  effEditSleep,
  effIdentify,
  // ptr is a void** that receives the address of the plug-in's data, and the result is its size in
  // bytes. The memory stays the plug-in's, so it must remain valid after the call returns.
  effGetChunk,
  effSetChunk,
  // ptr is a VstEvents* with the events for the block processed next.
  effProcessEvents,  // 25
  effCanBeAutomated,
  effString2Parameter,
  effGetNumProgramCategories,
  effGetProgramNameIndexed,
  effCopyProgram,
  effConnectInput,
  effConnectOutput,
  effGetInputProperties,
  effGetOutputProperties,
  effGetPlugCategory,
  effGetCurrentPosition,
  effGetDestinationBuffer,
  effOfflineNotify,
  effOfflinePrepare,
  effOfflineRun,
  effProcessVarIo,
  effSetSpeakerArrangement,
  effSetBlockSizeAndSampleRate,
  effSetBypass,
  effGetEffectName,
  effGetErrorText,
  effGetVendorString,
  effGetProductString,
  effGetVendorVersion,
  effVendorSpecific,  // 50
  // ptr is a string naming a capability; the answer is 1 for yes, -1 for no and 0 for unknown.
  effCanDo,
  effGetTailSize,
  effIdle,
  effGetIcon,
  effSetViewPosition,
  effGetParameterProperties,
  effKeysRequired,
  effGetVstVersion,
  effEditKeyDown,
  effEditKeyUp,  // 60
  effSetEditKnobMode,
  effGetMidiProgramName,
  effGetCurrentMidiProgram,
  effGetMidiProgramCategory,
  effHasMidiProgramsChanged,
  effGetMidiKeyName,
  effBeginSetProgram,
  effEndSetProgram,
  effGetSpeakerArrangement,
  effShellGetNextPlugin,  // 70
  effStartProcess,
  effStopProcess,
  effSetTotalSampleToProcess,
  effSetPanLaw,
  effBeginLoadBank,
  effBeginLoadProgram,
  effSetProcessPrecision,
  effGetNumMidiInputChannels,
  effGetNumMidiOutputChannels,
};

enum AudioMasterOpcodes {
  audioMasterAutomate = 0,
  audioMasterVersion,
  audioMasterCurrentId,
  audioMasterIdle,
  audioMasterPinConnected,
  // The explicit 6 skips 5, which has no entry here. Without it this and every later opcode would
  // be one too low.
  audioMasterWantMidi = 6,
  // The result is a VstTimeInfo* carried in a VstIntPtr, or 0 if the host has none. value holds
  // the VstTimeInfoFlags bits the plug-in asks for, but only the returned flags tell what was
  // filled in.
  audioMasterGetTime,
  audioMasterProcessEvents,
  audioMasterSetTime,
  audioMasterTempoAt,  // 10
  audioMasterGetNumAutomatableParameters,
  audioMasterGetParameterQuantization,
  audioMasterIOChanged,
  audioMasterNeedIdle,
  audioMasterSizeWindow,
  audioMasterGetSampleRate,
  audioMasterGetBlockSize,
  audioMasterGetInputLatency,
  audioMasterGetOutputLatency,
  audioMasterGetPreviousPlug,  // 20
  audioMasterGetNextPlug,
  audioMasterWillReplaceOrAccumulate,
  audioMasterGetCurrentProcessLevel,
  audioMasterGetAutomationState,
  audioMasterOfflineStart,
  audioMasterOfflineRead,
  audioMasterOfflineWrite,
  audioMasterOfflineGetCurrentPass,
  audioMasterOfflineGetCurrentMetaPass,
  audioMasterSetOutputSampleRate,  // 30
  audioMasterGetOutputSpeakerArrangement,
  audioMasterGetVendorString,
  audioMasterGetProductString,
  audioMasterGetVendorVersion,
  audioMasterVendorSpecific,
  audioMasterSetIcon,
  audioMasterCanDo,
  audioMasterGetLanguage,
  audioMasterOpenWindow,
  audioMasterCloseWindow,  // 40
  audioMasterGetDirectory,
  audioMasterUpdateDisplay,
  // Begin and end enclose the audioMasterAutomate calls of one user gesture, so that the host can
  // tell when a control is grabbed and released.
  audioMasterBeginEdit,
  audioMasterEndEdit,
  audioMasterOpenFileSelector,
  audioMasterCloseFileSelector,
  audioMasterEditFile,
  audioMasterGetChunkFile,
  audioMasterGetInputSpeakerArrangement,
};

// Answers to audioMasterGetCurrentProcessLevel, telling the plug-in in what kind of thread or pass
// it is being called.
enum VstProcessLevels {
  kVstProcessLevelUnknown = 0,
  kVstProcessLevelUser,
  kVstProcessLevelRealtime,
  kVstProcessLevelPrefetch,
  kVstProcessLevelOffline,
};

enum VstProcessPrecision {
  kVstProcessPrecision32 = 0,
  kVstProcessPrecision64,
};

// Several of these are array bounds in the records below, so changing one changes the binary
// layout, not just a text limit.
enum VstStringConstants {
  kVstMaxProgNameLen = 24,
  kVstMaxParamStrLen = 8,
  kVstMaxVendorStrLen = 64,
  kVstMaxProductStrLen = 64,
  kVstMaxEffectNameLen = 32,
  kVstMaxNameLen = 64,
  kVstMaxLabelLen = 64,
  kVstMaxShortLabelLen = 8,
  kVstMaxCategLabelLen = 24,
  kVstMaxFileNameLen = 100,
};

// Version 2.4 in the form that effGetVstVersion returns.
constexpr VstInt32 kVstVersion = 2400;

enum VstPlugCategory {
  kPlugCategUnknown = 0,
  kPlugCategEffect,
  kPlugCategSynth,
  kPlugCategAnalysis,
  kPlugCategMastering,
  kPlugCategSpacializer,
  kPlugCategRoomFx,
  kPlugSurroundFx,
  kPlugCategRestoration,
  kPlugCategOfflineProcess,
  kPlugCategShell,
  kPlugCategGenerator,
  kPlugCategMaxCount,
};

// Host transport.
struct VstTimeInfo {
  // Position in samples. It has no validity bit in VstTimeInfoFlags, unlike the musical positions
  // below.
  double samplePos;
  double sampleRate;
  double nanoSeconds;
  // In quarter notes, as are the bar start and cycle positions; meaningful only when flags has
  // kVstPpqPosValid.
  double ppqPos;
  double tempo;
  double barStartPos;
  double cycleStartPos;
  double cycleEndPos;
  VstInt32 timeSigNumerator;
  VstInt32 timeSigDenominator;
  VstInt32 smpteOffset;
  VstInt32 smpteFrameRate;
  VstInt32 samplesToNextClock;
  // Read this before the optional fields above: a clear validity bit means that its field holds
  // nothing usable.
  VstInt32 flags;
};

// The low bits describe the transport and automation state, while those from kVstNanosValid up say
// which fields are filled. A playing host that gives position and tempo sets 2 + 512 + 1024 =
// 1538.
enum VstTimeInfoFlags {
  kVstTransportChanged = 1,
  kVstTransportPlaying = 1 << 1,
  kVstTransportCycleActive = 1 << 2,
  kVstTransportRecording = 1 << 3,
  kVstAutomationWriting = 1 << 6,
  kVstAutomationReading = 1 << 7,
  kVstNanosValid = 1 << 8,
  kVstPpqPosValid = 1 << 9,
  kVstTempoValid = 1 << 10,
  kVstBarsValid = 1 << 11,
  kVstCyclePosValid = 1 << 12,
  kVstTimeSigValid = 1 << 13,
  kVstSmpteValid = 1 << 14,
  kVstClockValid = 1 << 15,
};

// Events.
enum VstEventTypes {
  kVstMidiType = 1,
  kVstSysExType = 6,
};

// The common form of an event. Its first four fields match those of VstMidiEvent and
// VstMidiSysexEvent, so a reader checks type first and then casts to the matching record.
struct VstEvent {
  VstInt32 type;
  VstInt32 byteSize;  // size of the event less type and byteSize
  // Offset in samples from the start of the block, which lets an event take effect inside the
  // block.
  VstInt32 deltaFrames;
  VstInt32 flags;
  char data[16];
};

struct VstEvents {
  VstInt32 numEvents;
  VstIntPtr reserved;
  // The 2 is only a placeholder: numEvents is the real length and the bound for loops. A sender
  // with more events allocates a larger block; on 64-bit builds n events need 16 + 8n bytes, so 10
  // events take 96.
  VstEvent* events[2];  // variable length
};

struct VstMidiEvent {
  VstInt32 type;
  // By the rule given at VstEvent this is 32 - 8 = 24.
  VstInt32 byteSize;
  VstInt32 deltaFrames;
  VstInt32 flags;
  VstInt32 noteLength;
  VstInt32 noteOffset;
  // The raw MIDI message, status byte first. char may be signed, so convert to unsigned char
  // before comparing: a note-on status of 0x90 would otherwise read as -112.
  char midiData[4];
  char detune;
  char noteOffVelocity;
  char reserved1;
  char reserved2;
};

enum VstMidiEventFlags {
  // Marks an event played live rather than from a sequencer track.
  kVstMidiEventIsRealtime = 1,
};

// Unlike a MIDI event, this record does not contain its message: it points to dumpBytes bytes held
// elsewhere. Copying the record copies only the pointer, so data needed later must be copied
// separately.
struct VstMidiSysexEvent {
  VstInt32 type;
  VstInt32 byteSize;
  VstInt32 deltaFrames;
  VstInt32 flags;
  VstInt32 dumpBytes;
  VstIntPtr resvd1;
  char* sysexDump;
  VstIntPtr resvd2;
};

// Pins and speakers.
enum VstPinPropertiesFlags {
  kVstPinIsActive = 1,
  // Marks the first pin of a stereo pair; the next pin is its partner.
  kVstPinIsStereo = 1 << 1,
  kVstPinUseSpeaker = 1 << 2,
};

struct VstPinProperties {
  char label[kVstMaxLabelLen];
  VstInt32 flags;
  // A VstSpeakerArrangementType value, meaningful only when flags has kVstPinUseSpeaker.
  VstInt32 arrangementType;
  char shortLabel[kVstMaxShortLabelLen];
  char future[48];
};

enum VstSpeakerType {
  kSpeakerUndefined = 0x7fffffff,
  // The explicit 0 restarts the count after kSpeakerUndefined, which is already the largest 32-bit
  // int.
  kSpeakerM = 0,
  kSpeakerL,
  kSpeakerR,
  kSpeakerC,
  kSpeakerLfe,
  kSpeakerLs,
  kSpeakerRs,
  kSpeakerLc,
  kSpeakerRc,
  kSpeakerS,
};

enum VstSpeakerArrangementType {
  kSpeakerArrUserDefined = -2,
  kSpeakerArrEmpty = -1,
  kSpeakerArrMono = 0,
  kSpeakerArrStereo,
  kSpeakerArrStereoSurround,
  kSpeakerArrStereoCenter,
  kSpeakerArrStereoSide,
  kSpeakerArrStereoCLfe,
  kSpeakerArr30Cine,
  kSpeakerArr30Music,
  kSpeakerArr31Cine,
  kSpeakerArr31Music,
  kSpeakerArr40Cine,
  kSpeakerArr40Music,
  kSpeakerArr41Cine,
  kSpeakerArr41Music,
  kSpeakerArr50,
  kSpeakerArr51,
  kSpeakerArr60Cine,
  kSpeakerArr60Music,
  kSpeakerArr61Cine,
  kSpeakerArr61Music,
  kSpeakerArr70Cine,
  kSpeakerArr70Music,
  kSpeakerArr71Cine,
  kSpeakerArr71Music,
  kSpeakerArr80Cine,
  kSpeakerArr80Music,
  kSpeakerArr81Cine,
  kSpeakerArr81Music,
  kSpeakerArr102,
  // Counts the arrangements from kSpeakerArrMono on, 29 in all; the two negative values are not
  // included.
  kNumSpeakerArr,
};

struct VstSpeakerProperties {
  float azimuth;
  float elevation;
  float radius;
  float reserved;
  char name[kVstMaxNameLen];
  VstInt32 type;
  char future[28];
};

struct VstSpeakerArrangement {
  VstInt32 type;
  VstInt32 numChannels;
  // One entry for each of numChannels. An entry is 112 bytes, so the record as declared has room
  // for 8 channels in 8 + 8 * 112 = 904 bytes; a 12-channel arrangement needs a block of 8 + 12 *
  // 112 = 1352.
  VstSpeakerProperties speakers[8];  // variable length
};

// Parameter properties.
enum VstParameterFlags {
  kVstParameterIsSwitch = 1,
  kVstParameterUsesIntegerMinMax = 1 << 1,
  kVstParameterUsesFloatStep = 1 << 2,
  kVstParameterUsesIntStep = 1 << 3,
  kVstParameterSupportsDisplayIndex = 1 << 4,
  kVstParameterSupportsDisplayCategory = 1 << 5,
  kVstParameterCanRamp = 1 << 6,
};

struct VstParameterProperties {
  float stepFloat;
  float smallStepFloat;
  float largeStepFloat;
  char label[kVstMaxLabelLen];
  VstInt32 flags;
  VstInt32 minInteger;
  VstInt32 maxInteger;
  VstInt32 stepInteger;
  VstInt32 largeStepInteger;
  char shortLabel[kVstMaxShortLabelLen];
  // Usable only with kVstParameterSupportsDisplayIndex; the category fields likewise depend on
  // kVstParameterSupportsDisplayCategory.
  VstInt16 displayIndex;
  VstInt16 category;
  VstInt16 numParametersInCategory;
  VstInt16 reserved;
  char categoryLabel[kVstMaxCategLabelLen];
  char future[16];
};

// MIDI key names.
struct MidiKeyName {
  // The host fills in the program and key before sending effGetMidiKeyName, and the plug-in writes
  // keyName in reply.
  VstInt32 thisProgramIndex;
  VstInt32 thisKeyNumber;
  char keyName[kVstMaxNameLen];
  VstInt32 reserved;
  VstInt32 flags;
};

// Editor rectangle.
struct ERect {
  // top comes before left, unlike in a Win32 RECT, so the fields must not be filled by position
  // from one. The width is right - left and the height bottom - top, in 16-bit values that end at
  // 32767.
  VstInt16 top;
  VstInt16 left;
  VstInt16 bottom;
  VstInt16 right;
};

// Entry point exported by a plug-in as VSTPluginMain (and main).
typedef AEffect*(VSTCALLBACK* VstPluginMainProc)(audioMasterCallback host);

// The records in this first group hold no pointers or VstIntPtr, so their sizes are the same on
// 32-bit and 64-bit builds. VstTimeInfo, for instance, is 8 doubles and 6 32-bit integers: 64 + 24
// = 88.
static_assert(sizeof(VstMidiEvent) == 32, "MIDI events are 32 bytes");
static_assert(sizeof(VstTimeInfo) == 88, "time info layout");
static_assert(sizeof(ERect) == 8, "editor rectangle layout");
static_assert(sizeof(VstPinProperties) == 128, "pin properties layout");
static_assert(sizeof(VstParameterProperties) == 152, "parameter properties layout");
#if INTPTR_MAX == INT64_MAX
// These two records contain pointers, so the sizes given apply only where pointers have 8 bytes;
// 32-bit builds skip the checks. A matching size does not prove the order of fields: swapping two
// of equal size would still pass.
static_assert(sizeof(AEffect) == 192, "effect record layout");
static_assert(sizeof(VstMidiSysexEvent) == 48, "sysex event layout");
#endif
