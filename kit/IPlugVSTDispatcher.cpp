// The dispatcher's opcode table. Every entry runs with the instance lock held.
// Texts copied into the host's buffers never exceed the kit's own text sizes.
#include "kit/IGraphics.h"
#include "kit/IPlugVST.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr VstIntPtr kIdentifyAnswer = 0x4E764566;  // 'NvEf'
constexpr VstIntPtr kHostExtensionAnswer = 0xBEEF0000;
constexpr VstIntPtr kHostParamAnswer = 0xBEEF;
// This and the next value are matched against index in VendorSpecific; kHostParamAnswer is the
// positive reply to both.
constexpr VstInt32 kHostFormatParamValue = 7;
constexpr VstInt32 kHostParamIsStepped = 8;

char* TextOut(void* ptr) { return static_cast<char*>(ptr); }

}  // namespace

// Short opcodes are answered in place, while those about programs, parameters and the editor go to
// helpers. Which argument carries the data depends on the opcode: the sample rate comes in opt,
// the block size in value. Opcodes not listed answer 0.
VstIntPtr IPlugVST::Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  switch (opcode) {
    case effEditIdle:
    case effIdle:
      OnIdle();
      return 0;

    case effOpen:
      HostSpecificInit();
      // No value has changed here, but announcing each parameter once lets the plug-in derive its
      // own state from the starting values. HostSpecificInit goes first so that the channel counts
      // are settled by then.
      for (int i = 0; i < NParams(); ++i) OnParamChange(i);
      return 0;

    case effSetProgram:
    case effGetProgram:
    case effSetProgramName:
    case effGetProgramName:
    case effGetProgramNameIndexed:
      return DispatchProgram(opcode, index, value, ptr);

    case effGetParamLabel:
    case effGetParamDisplay:
    case effGetParamName:
    case effString2Parameter:
    case effGetParameterProperties:
      return DispatchParameter(opcode, index, value, ptr, opt);

    case effSetSampleRate:
      SetSampleRate(opt);
      Reset();
      return 0;

    case effSetBlockSize:
      // value can be wider than int, so it is clamped before the cast: 4294967360 would be cut to
      // 64 but becomes INT_MAX, and -1 becomes 0.
      SetBlockSize(static_cast<int>(std::clamp<VstIntPtr>(value, 0, INT_MAX)));
      Reset();
      return 0;

    case effMainsChanged:
      OnActivate(value != 0);
      // Reset runs only on switching off, after OnActivate has been told.
      if (value == 0) Reset();
      return 0;

    case effEditGetRect:
    case effEditOpen:
    case effEditClose:
      return DispatchEditor(opcode, ptr);

    case effIdentify:
      return kIdentifyAnswer;

    case effGetChunk:
      return GetChunk(index, static_cast<void**>(ptr));

    case effSetChunk:
      return SetChunk(index, value, ptr);

    case effProcessEvents:
      return ProcessEvents(static_cast<const VstEvents*>(ptr));

    case effCanBeAutomated:
      return 1;

    case effGetInputProperties:
    case effGetOutputProperties:
      return GetPinProperties(opcode == effGetInputProperties, index, static_cast<VstPinProperties*>(ptr));

    case effGetPlugCategory:
      return IsInstrument() ? kPlugCategSynth : kPlugCategEffect;

    case effProcessVarIo:
      return 0;

    case effSetSpeakerArrangement:
      // The two pointers travel differently: the input arrangement is packed into the integer
      // value, the output one comes in ptr.
      return SetSpeakerArrangement(reinterpret_cast<const VstSpeakerArrangement*>(value),
                                   static_cast<const VstSpeakerArrangement*>(ptr));

    case effGetEffectName:
    case effGetVendorString:
    case effGetProductString: {
      if (!ptr) return 0;
      const char* text = opcode == effGetEffectName     ? GetEffectName()
                         : opcode == effGetVendorString ? GetVendorName()
                                                        : GetProductName();
      kit::CopyText(TextOut(ptr), kit::kNameTextSize, text);
      return 1;
    }

    case effVendorSpecific:
      return VendorSpecific(index, value, ptr, opt);

    case effCanDo:
      return CanDo(static_cast<const char*>(ptr));

    case effGetTailSize:
      return GetTailSize();

    case effGetVstVersion:
      return kVstVersion;

    case effGetMidiKeyName: {
      auto* keyName = static_cast<MidiKeyName*>(ptr);
      if (!keyName) return 0;
      // Cleared first so that a key without a name leaves an empty text. MidiNoteName gets no
      // length, so the assertion ties the host's field to the size the kit uses for note names.
      keyName->keyName[0] = '\0';
      static_assert(sizeof(keyName->keyName) == kMidiNoteNameSize);
      const bool named = MidiNoteName(keyName->thisKeyNumber, keyName->keyName);
      keyName->keyName[sizeof(keyName->keyName) - 1] = '\0';
      return named ? 1 : 0;
    }

    case effGetSpeakerArrangement:
      // The host gets pointers to the members, not copies, and may ask for just one of the two.
      if (value) *reinterpret_cast<VstSpeakerArrangement**>(value) = &inputSpeakerArrangement_;
      if (ptr) *static_cast<VstSpeakerArrangement**>(ptr) = &outputSpeakerArrangement_;
      return 1;

    default:
      return 0;
  }
}

VstIntPtr IPlugVST::DispatchProgram(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr) {
  switch (opcode) {
    case effSetProgram:
      // Without chunk support, edits are saved into the preset being left; otherwise RestorePreset
      // would overwrite them with the new preset's values.
      if (!DoesChunks()) ModifyCurrentPreset();
      // Tested at full width before the cast, since 4294967296 would be cut to 0 and select the
      // first preset. An index that fits but has no preset is refused by RestorePreset.
      if (value >= INT_MIN && value <= INT_MAX) RestorePreset(static_cast<int>(value));
      return 0;
    case effGetProgram:
      return GetCurrentPresetIdx();
    case effSetProgramName:
      if (ptr) {
        // This stores the current state in the preset as well as the name. An empty name keeps the
        // old one, yet the state is still captured.
        ModifyCurrentPreset(static_cast<const char*>(ptr));
        PresetsChangedByHost();
      }
      return 0;
    case effGetProgramName:
      // With no preset at all the one program the host sees has an empty name.
      if (ptr) kit::CopyText(TextOut(ptr), kit::kPresetNameSize, GetPresetName(GetCurrentPresetIdx()));
      return 0;
    case effGetProgramNameIndexed:
      if (!ptr) return 0;
      kit::CopyText(TextOut(ptr), kit::kPresetNameSize, GetPresetName(index));
      // An index outside the bank gives an empty name and so answers 0, which is also the answer
      // for a preset whose name is empty.
      return TextOut(ptr)[0] != '\0' ? 1 : 0;
    default:
      return 0;
  }
}

VstIntPtr IPlugVST::DispatchParameter(VstInt32 opcode, VstInt32 index, VstIntPtr, void* ptr, float) {
  switch (opcode) {
    case effGetParamLabel:
      if (const IParam* param = GetParam(index); param && ptr) {
        kit::CopyText(TextOut(ptr), kit::kParamLabelSize, param->GetLabelForHost());
      }
      return 0;
    case effGetParamDisplay:
      if (const IParam* param = GetParam(index); param && ptr) {
        // The false says that the value is in the parameter's own units; VendorSpecific passes
        // true because the host sends a normalized one.
        param->GetDisplayForHost(param->Value(), false, TextOut(ptr), true, IParam::kDisplaySize);
      }
      return 0;
    case effGetParamName:
      if (const IParam* param = GetParam(index); param && ptr) {
        kit::CopyText(TextOut(ptr), kit::kParamNameSize, param->GetNameForHost().c_str());
      }
      return 0;
    case effString2Parameter:
      return String2Parameter(index, static_cast<const char*>(ptr));
    case effGetParameterProperties:
      return GetParameterProperties(index, static_cast<VstParameterProperties*>(ptr));
    default:
      return 0;
  }
}

VstIntPtr IPlugVST::DispatchEditor(VstInt32 opcode, void* ptr) {
  IGraphics* graphics = GetGUI();
  if (!graphics) return 0;
  switch (opcode) {
    case effEditGetRect:
      if (!ptr) return 0;
      *static_cast<ERect**>(ptr) = &editorRect_;
      return 1;
    case effEditOpen:
      if (!graphics->OpenWindow(static_cast<IGraphics::WindowHandle>(ptr))) return 0;
      // Called only once the window has opened. Closing mirrors this: OnGUIClose runs while the
      // window still exists.
      OnGUIOpen();
      return 1;
    case effEditClose:
      OnGUIClose();
      graphics->CloseWindow();
      return 1;
    default:
      return 0;
  }
}

VstIntPtr IPlugVST::GetChunk(VstInt32 index, void** data) {
  if (!data) return 0;
  // Index 0 asks for the whole bank, any other index for the current program.
  ByteChunk& chunk = index == 0 ? bankStateChunk_ : stateChunk_;
  InitChunkWithIPlugVer(chunk);
  bool stored = false;
  if (index == 0) {
    // The bank is written from the stored presets, so the live values are captured first; without
    // this, edits since the last capture would be missing from the saved data.
    ModifyCurrentPreset();
    stored = SerializePresets(chunk);
  } else {
    stored = SerializeState(chunk);
  }
  if (!stored || chunk.Size() == 0) return 0;
  *data = chunk.GetBytes();
  return chunk.Size();
}

VstIntPtr IPlugVST::SetChunk(VstInt32 index, VstIntPtr size, const void* data) {
  if (!data || size < 0 || size > INT_MAX) return 0;
  // The host may hand back the very buffer we gave it, which resizing could free.
  const auto* bytes = static_cast<const uint8_t*>(data);
  const std::vector<uint8_t> copy(bytes, bytes + size);
  ByteChunk& chunk = index == 0 ? bankStateChunk_ : stateChunk_;
  chunk.Resize(static_cast<int>(size));
  if (size > 0) std::memcpy(chunk.GetBytes(), copy.data(), copy.size());

  int pos = 0;
  // A chunk that does not start with the magic number gives version 0 and leaves pos at 0, so it
  // is read as plain state from its first byte. With a full header, two 4-byte values, pos moves
  // to 8.
  const int version = GetIPlugVerFromChunk(chunk, pos);
  int result = 0;
  // Bank data without a recent enough version is read as a single state. Only that branch has to
  // copy the live values into the current preset, because UnserializePresets fills the presets
  // itself and then restores the current one.
  if (index == 0 && version >= kChunkVersion) {
    result = UnserializePresets(chunk, pos);
  } else {
    result = UnserializeState(chunk, pos);
    ModifyCurrentPreset();
  }
  if (result < 0) return 0;
  RedrawParamControls();
  return 1;
}

VstIntPtr IPlugVST::ProcessEvents(const VstEvents* events) {
  if (!events) return 0;
  for (VstInt32 i = 0; i < events->numEvents; ++i) {
    const VstEvent* event = events->events[i];
    if (!event) continue;
    if (event->type == kVstMidiType) {
      const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
      // midiData holds char, which may be signed: a status byte of 0x90 can read as -112, and the
      // cast brings back 144.
      const IMidiMsg msg(midi->deltaFrames, static_cast<uint8_t>(midi->midiData[0]),
                         static_cast<uint8_t>(midi->midiData[1]), static_cast<uint8_t>(midi->midiData[2]));
      ProcessMidiMsg(msg);
    } else if (event->type == kVstSysExType) {
      const auto* sysex = reinterpret_cast<const VstMidiSysexEvent*>(event);
      // A dump with a negative length, or with a length but no data, is skipped and the events
      // after it are still handled. An empty dump may have a null pointer.
      if (sysex->dumpBytes < 0 || (sysex->dumpBytes > 0 && !sysex->sysexDump)) continue;
      const ISysEx msg(sysex->deltaFrames, reinterpret_cast<const uint8_t*>(sysex->sysexDump), sysex->dumpBytes);
      ProcessSysEx(msg);
    }
  }
  return 1;
}

VstIntPtr IPlugVST::GetPinProperties(bool input, VstInt32 index, VstPinProperties* properties) {
  const int nChannels = input ? NInChannels() : NOutChannels();
  if (!properties || index < 0 || index >= nChannels) return 0;
  properties->flags = kVstPinIsActive;
  // The flag goes on the first pin of a pair, and only if a partner follows. With 3 channels, pin
  // 0 gets it, pin 1 is its partner, and pin 2 stands alone.
  if (index % 2 == 0 && index < nChannels - 1) properties->flags |= kVstPinIsStereo;
  const char* label = input ? GetInputLabel(index) : GetOutputLabel(index);
  if (label[0] != '\0') {
    kit::CopyText(properties->label, label);
  } else {
    // Pins count from 0 but are labelled from 1, so input pin 0 without a label of its own becomes
    // "Input 1".
    std::snprintf(properties->label, sizeof(properties->label), input ? "Input %d" : "Output %d", index + 1);
  }
  return 1;
}

VstIntPtr IPlugVST::SetSpeakerArrangement(const VstSpeakerArrangement* in, const VstSpeakerArrangement* out) {
  if (in) {
    // The request is cut to what the plug-in has, then the channels are split at n. With 6 inputs,
    // a request for 2 connects 0 and 1 and disconnects 2 to 5; a request for 8 connects all 6.
    const int n = std::clamp<int>(in->numChannels, 0, NInChannels());
    SetInputChannelConnections(0, n, true);
    SetInputChannelConnections(n, NInChannels() - n, false);
  }
  if (out) {
    const int n = std::clamp<int>(out->numChannels, 0, NOutChannels());
    SetOutputChannelConnections(0, n, true);
    SetOutputChannelConnections(n, NOutChannels() - n, false);
  }
  return 1;
}

VstIntPtr IPlugVST::String2Parameter(VstInt32 index, const char* text) {
  IParam* param = GetParam(index);
  if (!param) return 0;
  // With no text the parameter stays as it is, and the answer only says that it exists.
  if (!text) return 1;
  double value = 0.0;
  // A parameter with display texts accepts only a text that maps to a value. Others go through
  // atof, which reads "3 dB" as 3 and text without a leading number as 0.
  if (param->GetNDisplayTexts() > 0) {
    int mapped = 0;
    if (!param->MapDisplayText(text, &mapped)) return 0;
    value = mapped;
  } else {
    value = std::atof(text);
    if (std::isnan(value)) return 0;
    // The shown number has the opposite sign of the stored one, so a typed 6 must be stored as -6.
    if (param->NegatesDisplay()) value = -value;
  }
  if (IGraphics* graphics = GetGUI()) graphics->SetParameterFromPlug(index, value, false);
  // std::clamp requires its lower bound not to exceed the upper; the inner std::max ensures that
  // even if the maximum lies below the minimum. An infinite number from atof ends up on a bound.
  param->Set(std::clamp(value, param->GetMin(), std::max(param->GetMin(), param->GetMax())));
  OnParamChange(index);
  return 1;
}

VstIntPtr IPlugVST::GetParameterProperties(VstInt32 index, VstParameterProperties* properties) {
  const IParam* param = GetParam(index);
  if (!param || !properties) return 1;
  properties->flags = 0;
  if (param->Type() == IParam::kBool) properties->flags |= kVstParameterIsSwitch;
  if (param->Type() == IParam::kInt || param->Type() == IParam::kEnum) {
    properties->flags |= kVstParameterUsesFloatStep;
    const double range = std::trunc(param->GetMax() - param->GetMin());
    // One step is a fraction of the normalized range: a parameter from 0 to 4 gives 0.25. A range
    // below 1 is truncated to 0 and takes a step of 1, which avoids dividing by zero.
    const float step = range >= 1.0 ? static_cast<float>(1.0 / range) : 1.0f;
    properties->stepFloat = properties->smallStepFloat = properties->largeStepFloat = step;
  }
  return 1;
}

VstIntPtr IPlugVST::VendorSpecific(VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  // The full-width value is checked here because the GetParam calls below cast it to int and use
  // the result without a null test.
  const bool validParam = value >= 0 && value < NParams();
  if (index == kHostFormatParamValue) {
    if (!ptr) return 0;
    if (validParam) {
      GetParam(static_cast<int>(value))->GetDisplayForHost(opt, true, TextOut(ptr), true, IParam::kDisplaySize);
    }
    return kHostParamAnswer;
  }
  if (index == kHostParamIsStepped && validParam) {
    // Bool, int and enum parameters count as stepped. An index out of range skips this branch and
    // answers 0, as a continuous parameter does.
    return GetParam(static_cast<int>(value))->Type() != IParam::kDouble ? kHostParamAnswer : 0;
  }
  return 0;
}

VstIntPtr IPlugVST::CanDo(const char* capability) {
  if (!capability) return 0;
  auto is = [capability](const char* name) { return std::strcmp(capability, name) == 0; };
  if (is("receiveVstTimeInfo")) return 1;
  // The MIDI capabilities depend on how the plug-in was set up; without MIDI these names fall
  // through to 0.
  if (DoesMIDI() && (is("sendVstEvents") || is("sendVstMidiEvent") || is("receiveVstEvents") ||
                     is("receiveVstMidiEvent"))) {
    return 1;
  }
  if (is("hasCockosExtensions")) {
    // The question itself shows that the host knows the extension, so it is remembered. The two
    // capabilities use separate bits, so a host that asks about both leaves 3 in the mask.
    cockosExtensions_ |= 1;
    return kHostExtensionAnswer;
  }
  if (is("hasCockosViewAsConfig")) {
    cockosExtensions_ |= 2;
    return kHostExtensionAnswer;
  }
  return 0;
}
