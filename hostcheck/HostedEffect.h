// One plug-in instance in this small host: made through the module's entry,
// opened and resumed as a host does, closed when it goes.
#pragma once

#include <string>
#include <vector>

#include "platform/vst/vst2.h"

namespace hostcheck {

using PluginEntry = AEffect* (*)(audioMasterCallback);

class HostedEffect {
public:
  static constexpr double kSampleRate = 48000.0;
  static constexpr int kBlockSize = 256;

  // An instance that is not valid() when the entry answers null or a record
  // without the VST magic.
  explicit HostedEffect(PluginEntry entry);
  ~HostedEffect();
  HostedEffect(const HostedEffect&) = delete;
  HostedEffect& operator=(const HostedEffect&) = delete;

  bool valid() const { return m_effect != nullptr; }
  const AEffect& record() const { return *m_effect; }

  VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                     float opt = 0.0f);
  // A text the plug-in writes into a buffer the host gives (names, vendor).
  std::string text(VstInt32 opcode, VstInt32 index = 0);

  // The program (true) or bank (false) chunk, copied; empty when the plug-in gives none.
  std::vector<unsigned char> chunk(bool program);
  VstIntPtr setChunk(bool program, const std::vector<unsigned char>& bytes);

  // One block of kBlockSize frames, in single or double precision.
  void process(std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs);
  void processDouble(std::vector<std::vector<double>>& inputs, std::vector<std::vector<double>>& outputs);

private:
  AEffect* m_effect = nullptr;
};

}  // namespace hostcheck
