/*
 * Acts as a minimal VST 2 host for one plug-in instance. The constructor passes the host callback
 * to the entry, then opens, configures and resumes the effect; the destructor suspends and closes
 * it. Commands go through the effect's dispatcher, while audio goes straight to its process
 * functions in blocks of a fixed size. The methods use the effect without a null test, so valid()
 * has to be asked first.
 */
#include "hostcheck/HostedEffect.h"

#include <cstring>

namespace hostcheck {

namespace {

constexpr int kTextBufferSize = 256;  // above every VST text limit

// The effect argument is ignored, so calls that arrive while the entry is still building its
// record are answered too.
VstIntPtr VSTCALLBACK hostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void* ptr, float) {
  switch (opcode) {
    case audioMasterVersion:
      return kVstVersion;
    case audioMasterGetSampleRate:
      return static_cast<VstIntPtr>(HostedEffect::kSampleRate);
    case audioMasterGetBlockSize:
      return HostedEffect::kBlockSize;
    case audioMasterGetVendorString:
      std::strcpy(static_cast<char*>(ptr), "Gridlark");
      return 1;
    case audioMasterGetProductString:
      std::strcpy(static_cast<char*>(ptr), "Host check");
      return 1;
    case audioMasterGetVendorVersion:
      return 1;
    default:
      return 0;  // no time info, no capabilities: a plain host
  }
}

template <class Sample>
std::vector<Sample*> pointers(std::vector<std::vector<Sample>>& channels) {
  std::vector<Sample*> result;
  for (auto& channel : channels) result.push_back(channel.data());
  return result;
}

}  // namespace

HostedEffect::HostedEffect(PluginEntry entry) {
  AEffect* effect = entry ? entry(hostCallback) : nullptr;
  // A rejected record is not stored, which leaves the instance invalid and makes the destructor do
  // nothing.
  if (!effect || effect->magic != kEffectMagic) return;
  m_effect = effect;
  dispatch(effOpen);
  dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(kSampleRate));
  dispatch(effSetBlockSize, 0, kBlockSize);
  // Value 1 resumes the effect. Sample rate and block size come first because plug-ins may prepare
  // their buffers on resume.
  dispatch(effMainsChanged, 0, 1);
}

HostedEffect::~HostedEffect() {
  if (!m_effect) return;
  dispatch(effMainsChanged, 0, 0);
  // Closing lets the plug-in free its own record, so nothing may use it afterwards.
  dispatch(effClose);
}

VstIntPtr HostedEffect::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  return m_effect->dispatcher(m_effect, opcode, index, value, ptr, opt);
}

std::string HostedEffect::text(VstInt32 opcode, VstInt32 index) {
  char buffer[kTextBufferSize] = {};
  dispatch(opcode, index, 0, buffer);
  // Ends the text even if the plug-in filled the whole buffer.
  buffer[kTextBufferSize - 1] = '\0';
  return buffer;
}

std::vector<unsigned char> HostedEffect::chunk(bool program) {
  void* data = nullptr;
  // Index 1 asks for the program and 0 for the bank. The bytes belong to the plug-in, so they are
  // copied out.
  const VstIntPtr size = dispatch(effGetChunk, program ? 1 : 0, 0, &data);
  if (size <= 0 || !data) return {};
  const auto* bytes = static_cast<const unsigned char*>(data);
  return {bytes, bytes + size};
}

VstIntPtr HostedEffect::setChunk(bool program, const std::vector<unsigned char>& bytes) {
  std::vector<unsigned char> copy = bytes;  // a host's own buffer, not the plug-in's
  return dispatch(effSetChunk, program ? 1 : 0, static_cast<VstIntPtr>(copy.size()), copy.data());
}

void HostedEffect::process(std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs) {
  auto in = pointers(inputs);
  auto out = pointers(outputs);
  // The plug-in trusts the counts in its record: there must be that many channels, each with at
  // least kBlockSize samples.
  m_effect->processReplacing(m_effect, in.data(), out.data(), kBlockSize);
}

void HostedEffect::processDouble(std::vector<std::vector<double>>& inputs,
                                 std::vector<std::vector<double>>& outputs) {
  auto in = pointers(inputs);
  auto out = pointers(outputs);
  m_effect->processDoubleReplacing(m_effect, in.data(), out.data(), kBlockSize);
}

}  // namespace hostcheck
