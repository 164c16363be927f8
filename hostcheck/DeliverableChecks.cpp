/*
 * Loads a deliverable as a host would and compares what it reports with its expected identity. The
 * module is loaded first, then its entry makes an instance, whose record, texts and audio are
 * checked in turn; for chunks a second instance is made from the same entry. Results go into the
 * shared report. A failed step that later ones depend on ends the run early, since they would call
 * through null pointers.
 */
#include "hostcheck/DeliverableChecks.h"

#include <cmath>
#include <cstdio>

#include "hostcheck/HostedEffect.h"
#include "hostcheck/PluginModule.h"

namespace hostcheck {

namespace {

struct Channels {
  int inputs = 0;
  int outputs = 0;
};

// The first pair of an identity's channel text, such as "16-16".
Channels channelsOf(const vessaloft::PlugIdentity& identity) {
  Channels channels;
  // Scanning stops after the first pair, so further pairs in the text are ignored. A number that
  // cannot be read leaves its count at 0.
  std::sscanf(identity.channelIOText, "%d-%d", &channels.inputs, &channels.outputs);
  return channels;
}

// 0xMMMMmmpp as major * 10000 + minor * 100 + patch.
int decimalVersion(int vendorVersion) {
  // For example, 0x00010203 gives 1 * 10000 + 2 * 100 + 3 = 10203.
  return (vendorVersion >> 16) * 10000 + ((vendorVersion >> 8) & 0xFF) * 100 + (vendorVersion & 0xFF);
}

std::string hex(int value) {
  char text[16];
  // The cast makes a negative id print as its 32-bit pattern, at most 0xFFFFFFFF, which fits the
  // buffer.
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
  return text;
}

std::string saw(const std::string& value) { return "saw " + value; }
std::string saw(long long value) { return "saw " + std::to_string(value); }

void checkIdentity(HostedEffect& effect, const vessaloft::PlugIdentity& identity, CheckReport& report) {
  const AEffect& record = effect.record();
  const std::string name = identity.effectName;
  const Channels channels = channelsOf(identity);
  report.check(record.uniqueID == identity.uniqueId, name + ": unique id", saw(hex(record.uniqueID)));
  // The version reaches a host only through the record, in decimal digits.
  report.check(record.version == decimalVersion(identity.vendorVersion), name + ": version", saw(record.version));
  report.check(record.numInputs == channels.inputs && record.numOutputs == channels.outputs,
               name + ": inputs and outputs", saw(std::to_string(record.numInputs) + " in, " +
                                                  std::to_string(record.numOutputs) + " out"));
  report.check(record.numParams > 0, name + ": parameters", saw(record.numParams));
  report.check(effect.text(effGetEffectName) == identity.effectName, name + ": effect name",
               saw(effect.text(effGetEffectName)));
  report.check(effect.text(effGetVendorString) == identity.vendorName, name + ": vendor",
               saw(effect.text(effGetVendorString)));
  const VstIntPtr category = effect.dispatch(effGetPlugCategory);
  report.check(category == (identity.isInstrument ? kPlugCategSynth : kPlugCategEffect), name + ": category",
               saw(category));
  // Compared in both directions: a flag set by a deliverable that declares no chunks fails as
  // well.
  report.check(((record.flags & effFlagsProgramChunks) != 0) == identity.doesChunks, name + ": chunks flag",
               saw(hex(record.flags)));
  int named = 0;
  for (int i = 0; i < record.numParams; ++i) named += !effect.text(effGetParamName, i).empty();
  // Outside REAPER the main plug-in sets up no parameters of its own.
  report.note(name + ": " + std::to_string(named) + " parameters named");
}

// A signal that differs in every sample and channel, so that a swap, a
// delay or a gain shows.
template <class Sample>
std::vector<std::vector<Sample>> testSignal(int channels) {
  // Counting from 1 keeps the first sample and the first channel from being silent: channel 0
  // starts at sin(0.01) * 0.5, about 0.005.
  std::vector<std::vector<Sample>> signal(channels, std::vector<Sample>(HostedEffect::kBlockSize));
  for (int c = 0; c < channels; ++c)
    for (int i = 0; i < HostedEffect::kBlockSize; ++i)
      signal[c][i] = static_cast<Sample>(std::sin(0.01 * (i + 1) * (c + 1)) * 0.5);
  return signal;
}

template <class Sample>
void checkPassThrough(HostedEffect& effect, const std::string& what, CheckReport& report) {
  const int inputs = effect.record().numInputs;
  auto in = testSignal<Sample>(inputs);
  // The plug-in gets writable pointers to the inputs, so the comparison uses a copy taken
  // beforehand.
  const auto expected = in;
  // The signal stays within -0.5 and 0.5, so an output the plug-in never writes keeps its 9s and
  // counts as 256 wrong samples.
  std::vector<std::vector<Sample>> out(effect.record().numOutputs,
                                       std::vector<Sample>(HostedEffect::kBlockSize, Sample(9)));
  if constexpr (sizeof(Sample) == sizeof(float)) {
    effect.process(in, out);
  } else {
    effect.processDouble(in, out);
  }
  int wrong = 0;
  // Only channels present on both sides are compared, and exactly, with no tolerance for rounding.
  for (int c = 0; c < inputs && c < static_cast<int>(out.size()); ++c)
    for (int i = 0; i < HostedEffect::kBlockSize; ++i) wrong += out[c][i] != expected[c][i];
  report.check(wrong == 0, what, std::to_string(wrong) + " samples differ");
}

void checkAudio(HostedEffect& effect, const std::string& name, CheckReport& report) {
  const AEffect& record = effect.record();
  // An instrument without inputs has nothing to pass through.
  if (record.numInputs == 0) return;
  report.check(record.processReplacing != nullptr, name + ": processes audio");
  if (!record.processReplacing) return;
  checkPassThrough<float>(effect, name + ": outputs equal inputs", report);
  // Double precision is optional in VST 2.4; both the function and the flag must be there before
  // it is called.
  if (record.processDoubleReplacing && (record.flags & effFlagsCanDoubleReplacing))
    checkPassThrough<double>(effect, name + ": outputs equal inputs in double precision", report);
}

void checkChunkRoundTrip(HostedEffect& effect, PluginEntry entry, bool program, const std::string& what,
                         CheckReport& report) {
  const std::vector<unsigned char> saved = effect.chunk(program);
  if (saved.empty()) {
    report.note(what + ": none given here");
    return;
  }
  // A fresh instance shows that the state comes from the chunk and not from what the first
  // instance still holds.
  HostedEffect second(entry);
  if (!report.check(second.valid(), what + ": a second instance")) return;
  second.setChunk(program, saved);
  const std::vector<unsigned char> reloaded = second.chunk(program);
  // The test is byte for byte, so a chunk with the same length but other content fails too.
  report.check(reloaded == saved, what + " loads back unchanged",
               std::to_string(saved.size()) + " bytes, then " + std::to_string(reloaded.size()));
}

}  // namespace

void checkDeliverable(const std::string& path, const vessaloft::PlugIdentity& identity, CheckReport& report) {
  const std::string name = identity.effectName;
  PluginModule module(path);
  if (!report.check(module.isLoaded(), name + ": loads from " + path, module.error())) return;
  // VSTPluginMain is the entry used below; main, the older name for it, only has to exist.
  auto entry = reinterpret_cast<PluginEntry>(module.symbol("VSTPluginMain"));
  report.check(entry != nullptr, name + ": exports VSTPluginMain");
  report.check(module.symbol("main") != nullptr, name + ": exports main");
  if (!entry) return;
  {
    // The instance lives in an inner block so that it closes before the module is unloaded; its
    // destructor still calls the plug-in's code.
    HostedEffect effect(entry);
    if (!report.check(effect.valid(), name + ": makes an instance")) return;
    checkIdentity(effect, identity, report);
    checkAudio(effect, name, report);
    if (identity.doesChunks) {
      checkChunkRoundTrip(effect, entry, false, name + ": bank chunk", report);
      checkChunkRoundTrip(effect, entry, true, name + ": program chunk", report);
    }
  }
}

}  // namespace hostcheck
