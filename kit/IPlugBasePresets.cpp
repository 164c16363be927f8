// Presets, the chunk header and the layout of parameter values and banks.
#include "kit/IPlugBase.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

void IPlugBase::InitChunkWithIPlugVer(ByteChunk& chunk) {
  chunk.Clear();
  chunk.Put(kChunkMagic);
  chunk.Put(kChunkVersion);
}

int IPlugBase::GetIPlugVerFromChunk(const ByteChunk& chunk, int& pos) {
  int32_t magic = 0;
  const int afterMagic = chunk.Get(&magic, pos);
  if (afterMagic < 0 || magic != kChunkMagic) return 0;
  int32_t version = 0;
  const int afterVersion = chunk.Get(&version, afterMagic);
  if (afterVersion < 0) {
    pos = -1;
    return 0;
  }
  pos = afterVersion;
  return version;
}

bool IPlugBase::SerializeParams(ByteChunk& chunk) {
  PluginLockGuard guard(lock_);
  if (params_.empty()) return true;
  // All values in one piece: tens of thousands of small appends would cost
  // more than the copying.
  const int start = chunk.Size();
  chunk.Resize(start + NParams() * static_cast<int>(sizeof(double)));
  uint8_t* at = chunk.GetBytes() + start;
  for (const auto& param : params_) {
    const double value = param->Value();
    std::memcpy(at, &value, sizeof value);
    at += sizeof value;
  }
  return true;
}

int IPlugBase::UnserializeParams(const ByteChunk& chunk, int startPos) {
  return UnserializeParamsIncreasingIndex(chunk, startPos, 0, 0);
}

int IPlugBase::UnserializeParamsIncreasingIndex(const ByteChunk& chunk, int startPos, int count, int shift) {
  PluginLockGuard guard(lock_);
  int pos = startPos;
  const int nParams = NParams();
  // Whether a value changed matters only for a parameter that is not
  // announced anyway: the list is made at the first such parameter, so a
  // plug-in that announces all of its tens of thousands keeps none. A byte
  // per parameter: a packed list of bits costs a read, a mask and a write
  // for each.
  std::vector<uint8_t> changed;
  const uint8_t* bytes = chunk.GetBytes();
  const int size = chunk.Size();
  for (int i = 0; i < nParams - shift && pos >= 0; ++i) {
    double value = 0.0;
    if (size - pos >= static_cast<int>(sizeof value)) {
      std::memcpy(&value, bytes + pos, sizeof value);
      pos += static_cast<int>(sizeof value);
    } else {
      pos = -1;  // the first value the chunk lacks still lands, as 0 clamped
    }
    const int index = i < count ? i : i + shift;
    IParam* target = GetParam(index);
    if (!target) continue;
    const double before = target->Value();
    target->SetClamped(value);
    if (AnnouncesUnchangedParamOnRead(index)) continue;
    if (changed.empty()) changed.assign(static_cast<std::size_t>(nParams), 0);
    // Compared bitwise, so that a NaN read or -0.0 for 0.0 counts as a change.
    const double after = target->Value();
    changed[static_cast<std::size_t>(index)] = std::memcmp(&before, &after, sizeof before) != 0 ? 1 : 0;
  }
  for (int i = 0; i < NParams(); ++i) {
    const bool readChanged = i < static_cast<int>(changed.size()) && changed[static_cast<std::size_t>(i)] != 0;
    if (readChanged || AnnouncesUnchangedParamOnRead(i)) OnParamChange(i);
  }
  return pos;
}

bool IPlugBase::SerializePresets(ByteChunk& chunk) {
  for (const Preset& preset : presets_) {
    chunk.PutStr(preset.name);
    const uint8_t initialized = preset.initialized ? 1 : 0;
    chunk.Put(initialized);
    if (preset.initialized) chunk.PutBytes(preset.chunk.GetBytes(), preset.chunk.Size());
  }
  return true;
}

int IPlugBase::UnserializePresets(const ByteChunk& chunk, int startPos) {
  int pos = startPos;
  for (Preset& preset : presets_) {
    if (pos < 0) break;
    // Each preset reads into a fresh text: GetStr leaves the text as it was for
    // a stored length of 0, and a preset saved with an empty name must come
    // back empty, not with the name of the preset before it.
    std::string name;
    pos = chunk.GetStr(name, pos);
    if (pos < 0) break;  // a damaged name leaves this and later presets as they are
    kit::CopyText(preset.name, name.c_str());
    uint8_t initialized = 0;
    pos = chunk.Get(&initialized, pos);
    if (pos < 0) break;
    preset.initialized = initialized != 0;
    if (preset.initialized) {
      pos = UnserializeState(chunk, pos);
      if (pos > 0) CaptureState(preset);
    }
  }
  RestorePreset(currentPreset_);
  return pos;
}

void IPlugBase::CaptureState(Preset& preset) {
  preset.chunk.Clear();
  SerializeState(preset.chunk);
}

void IPlugBase::ModifyCurrentPreset(const char* name) {
  if (currentPreset_ < 0 || currentPreset_ >= NPresets()) return;
  Preset& preset = presets_[static_cast<std::size_t>(currentPreset_)];
  CaptureState(preset);
  if (name && name[0] != '\0') kit::CopyText(preset.name, name);
}

int IPlugBase::CountPresetsNamed(const char* part) const {
  int n = 0;
  for (const Preset& preset : presets_) {
    if (std::strstr(preset.name, part)) ++n;
  }
  return n;
}

bool IPlugBase::RestorePreset(int idx) {
  if (idx < 0 || idx >= NPresets()) return false;
  Preset& preset = presets_[static_cast<std::size_t>(idx)];
  bool restored = false;
  if (preset.initialized) {
    restored = UnserializeState(preset.chunk, 0) > 0;
  } else {
    preset.initialized = true;
    std::snprintf(preset.name, sizeof(preset.name), "%s %d", "user preset", 1 + CountPresetsNamed("user preset"));
    preset.chunk.Clear();
    restored = SerializeState(preset.chunk);
  }
  if (restored) {
    currentPreset_ = idx;
    PresetsChangedByHost();
    RedrawParamControls();
  }
  return restored;
}

void IPlugBase::MakeDefaultPreset(const char* name, int count) {
  for (int n = 0; n < count; ++n) {
    Preset* free = nullptr;
    for (Preset& preset : presets_) {
      if (!preset.initialized) {
        free = &preset;
        break;
      }
    }
    if (!free) return;
    free->initialized = true;
    kit::CopyText(free->name, name ? name : "Empty");
    CaptureState(*free);
  }
}

void IPlugBase::EnsureDefaultPreset() {
  for (Preset& preset : presets_) {
    if (preset.initialized) continue;
    preset.initialized = true;
    kit::CopyText(preset.name, "Empty");
    CaptureState(preset);
  }
}

const char* IPlugBase::GetPresetName(int idx) const {
  return (idx >= 0 && idx < NPresets()) ? presets_[static_cast<std::size_t>(idx)].name : "";
}

bool IPlugBase::IsPresetInitialized(int idx) const {
  return idx >= 0 && idx < NPresets() && presets_[static_cast<std::size_t>(idx)].initialized;
}
