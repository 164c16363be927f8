/*
 * Loads a VST 2 plug-in library, opens its effect and carries every call into it until it is
 * closed. Loading resolves a path, finds an entry point, attaches the instance to its host and
 * runs the opening sequence; closing undoes the effect's part of that. Control calls go straight
 * to the effect on the caller's thread, while audio and event calls are handed to the host's audio
 * thread. Calls into the effect need it open and throw std::logic_error otherwise. The host and
 * the effect registry share each instance's identity, so that callbacks from the plug-in find
 * their way back.
 */
#include "sim/host/Plugin.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "sim/driver/SystemCalls.h"
#include "sim/host/AudioCallWatch.h"
#include "sim/host/EffectRegistry.h"
#include "sim/host/Host.h"

namespace sim {

namespace {

// Plug-ins copy names into host buffers without a length; these are far
// larger than any name a VST 2.4 plug-in may write.
constexpr size_t kTextBufferSize = 512;

// Pads to eight digits, so 0x1A gives "0x0000001A": ten characters and the terminator, within the
// 16 bytes.
std::string hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

}  // namespace

// A name holding a slash or backslash is returned unchecked, and a bad path fails later in the
// loader. A bare name is tried in each folder in order, as given before with the extension:
// "synth" in folders a and b tries a/synth, a/synth.so, b/synth, b/synth.so where the extension is
// ".so". The first regular file wins.
std::string resolvePluginPath(const Host& host, const std::string& pathOrName) {
  if (pathOrName.find_first_of("/\\") != std::string::npos) return pathOrName;
  const std::vector<std::string> directories = host.pluginDirectories();
  for (const std::string& directory : directories) {
    for (const std::string& file : {pathOrName, pathOrName + os::libraryExtension()}) {
      const std::filesystem::path candidate = std::filesystem::path(directory) / file;
      // With the error code, a folder that cannot be read counts as no match instead of throwing,
      // and the search goes on.
      std::error_code error;
      if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    }
  }
  std::string searched;
  for (const std::string& directory : directories) searched += (searched.empty() ? "" : ", ") + directory;
  throw LoadError(pathOrName, "not found in the plug-in folders (" + (searched.empty() ? "none set" : searched) + ")");
}

std::unique_ptr<Plugin> Plugin::load(Host& host, const std::string& pathOrName) {
  const std::string path = resolvePluginPath(host, pathOrName);
  std::string error;
  void* library = os::loadLibrary(path, error);
  if (!library) throw LoadError(path, error);

  auto entry = reinterpret_cast<VstPluginMainProc>(os::librarySymbol(library, "VSTPluginMain"));
  // Older VST 2 plug-ins export their entry point as "main", so it is tried second.
  if (!entry) entry = reinterpret_cast<VstPluginMainProc>(os::librarySymbol(library, "main"));
  if (!entry) throw LoadError(path, "exports neither VSTPluginMain nor main");

  std::unique_ptr<Plugin> plugin(new Plugin(host, path));
  // If open throws, the unique_ptr destroys the instance, which detaches it from the host;
  // effClose is sent only if effect_ was already set.
  plugin->open(entry);
  return plugin;
}

namespace {

// Shared by all instances and atomic, so loads made on different threads get distinct, rising
// numbers, the first being 1.
std::atomic<unsigned long long> stateLoads{0};

}  // namespace

unsigned long long Plugin::stateLoadsSoFar() { return stateLoads.load(); }

Plugin::Plugin(Host& host, std::string path) : host_(&host), path_(std::move(path)) {
  host_->attach(this);
}

// close does nothing on an instance already closed. With no host left there is nothing to detach
// from.
Plugin::~Plugin() {
  close();
  if (host_) host_->detach(this);
}

void Plugin::open(VstPluginMainProc entry) {
  AEffect* effect;
  {
    // The effect is not registered until its entry point has returned, so this scope is what
    // attributes callbacks made during the entry call to this instance.
    effect_registry::LoadingScope loading(this);
    effect = entry(Host::callback());
  }
  if (!effect) throw LoadError(path_, "the entry point returned no effect");
  // An effect with the wrong magic is not trusted with effClose; the library
  // stays loaded with whatever the entry point left behind.
  if (effect->magic != kEffectMagic)
    throw LoadError(path_, "the effect's magic number is " + hex(static_cast<uint32_t>(effect->magic)) +
                               ", not 'VstP'");

  // effect_ must be set before the first dispatch, which throws without it, and the effect
  // registered before effOpen, since the loading scope has ended and the plug-in may call the host
  // from there. Rate and block size are sent while the plug-in is still switched off;
  // effMainsChanged with 1 comes last.
  effect_ = effect;
  effect_registry::add(effect_, this);
  dispatch(effOpen);
  dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(host_->sampleRate()));
  dispatch(effSetBlockSize, 0, host_->blockSize());
  dispatch(effMainsChanged, 0, 1);
}

void Plugin::close() {
  if (effect_) {
    // Observers run first, while the effect still answers. The effect stays registered through
    // effClose so that its last callbacks are still attributed, and clearing effect_ makes a
    // second close a no-op.
    if (host_) host_->notifyClosing(*this);
    dispatch(effMainsChanged, 0, 0);
    dispatch(effClose);
    effect_registry::remove(effect_);
    effect_ = nullptr;
  }
}

AEffect* Plugin::requireOpen(const char* operation) const {
  if (!effect_) throw std::logic_error(std::string(operation) + " on a closed plug-in: " + path_);
  return effect_;
}

VstIntPtr Plugin::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  AEffect* effect = requireOpen("dispatch");
  return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

void Plugin::setParameter(int index, float value) {
  AEffect* effect = requireOpen("setParameter");
  effect->setParameter(effect, index, value);
}

float Plugin::getParameter(int index) {
  AEffect* effect = requireOpen("getParameter");
  return effect->getParameter(effect, index);
}

std::string Plugin::dispatchString(VstInt32 opcode, VstInt32 index) {
  // Zeroed, so a plug-in that ignores the opcode yields an empty string.
  char text[kTextBufferSize] = {};
  dispatch(opcode, index, 0, text);
  text[kTextBufferSize - 1] = '\0';
  return text;
}

std::string Plugin::effectName() { return dispatchString(effGetEffectName, 0); }
std::string Plugin::vendorString() { return dispatchString(effGetVendorString, 0); }
std::string Plugin::productString() { return dispatchString(effGetProductString, 0); }
int Plugin::vendorVersion() { return static_cast<int>(dispatch(effGetVendorVersion)); }
int Plugin::category() { return static_cast<int>(dispatch(effGetPlugCategory)); }
std::string Plugin::paramName(int index) { return dispatchString(effGetParamName, index); }
std::string Plugin::paramLabel(int index) { return dispatchString(effGetParamLabel, index); }
std::string Plugin::paramDisplay(int index) { return dispatchString(effGetParamDisplay, index); }
std::string Plugin::programName(int index) { return dispatchString(effGetProgramNameIndexed, index); }
std::string Plugin::currentProgramName() { return dispatchString(effGetProgramName, 0); }
int Plugin::currentProgram() { return static_cast<int>(dispatch(effGetProgram)); }

std::vector<uint8_t> Plugin::getChunk(bool preset) {
  void* data = nullptr;
  // Index 1 asks for the current program alone, 0 for the whole bank. The memory belongs to the
  // plug-in, so the bytes are copied out before returning; no data or a size of 0 or less gives an
  // empty vector.
  const VstIntPtr size = dispatch(effGetChunk, preset ? 1 : 0, 0, &data);
  if (size <= 0 || !data) return {};
  const auto* bytes = static_cast<const uint8_t*>(data);
  return std::vector<uint8_t>(bytes, bytes + size);
}

bool Plugin::setChunk(const std::vector<uint8_t>& bytes, bool preset) {
  // The plug-in may keep the pointer only for the call; it gets its own copy.
  lastStateLoad_ = ++stateLoads;
  std::vector<uint8_t> copy = bytes;
  return dispatch(effSetChunk, preset ? 1 : 0, static_cast<VstIntPtr>(copy.size()), copy.data()) != 0;
}

void Plugin::onAudioThread(const std::function<void()>& work) {
  // Done on the calling thread before the block starts. With 100 records in room for 128, the 28
  // spare are under 1024, so room grows to 2 * 100 + 1024 = 1224.
  log_.reserveAhead();
  host_->audioThread().run(work);
}

void Plugin::processFloat(float** inputs, float** outputs, int frames) {
  AEffect* effect = requireOpen("processFloat");
  // Checked before the hand-over, so the exception is raised on the caller's thread.
  if (!effect->processReplacing) throw std::logic_error("plug-in has no processReplacing: " + path_);
  onAudioThread([&] {
    AudioCallScope watched;
    effect->processReplacing(effect, inputs, outputs, frames);
  });
}

void Plugin::processDouble(double** inputs, double** outputs, int frames) {
  AEffect* effect = requireOpen("processDouble");
  if (!(effect->flags & effFlagsCanDoubleReplacing) || !effect->processDoubleReplacing)
    throw std::logic_error("plug-in cannot process in double precision: " + path_);
  onAudioThread([&] {
    AudioCallScope watched;
    effect->processDoubleReplacing(effect, inputs, outputs, frames);
  });
}

template <typename Sample>
void Plugin::checkBuffers(const AudioBuffer<Sample>& inputs, const AudioBuffer<Sample>& outputs) const {
  // Spare channels are allowed: a plug-in with 2 inputs accepts a buffer of 4 but not of 1.
  // Lengths must match because only the output's frame count is passed on.
  if (inputs.channels() < numInputs() || outputs.channels() < numOutputs())
    throw std::invalid_argument("audio buffers have fewer channels than the plug-in's " +
                                std::to_string(numInputs()) + " in / " + std::to_string(numOutputs()) + " out");
  if (inputs.frames() != outputs.frames())
    throw std::invalid_argument("input and output buffers differ in length");
}

void Plugin::processFloat(AudioBuffer<float>& inputs, AudioBuffer<float>& outputs) {
  checkBuffers(inputs, outputs);
  processFloat(inputs.pointers(), outputs.pointers(), outputs.frames());
}

void Plugin::processDouble(AudioBuffer<double>& inputs, AudioBuffer<double>& outputs) {
  checkBuffers(inputs, outputs);
  processDouble(inputs.pointers(), outputs.pointers(), outputs.frames());
}

bool Plugin::sendEvents(VstEventList& events) {
  AEffect* effect = requireOpen("sendEvents");
  VstEvents* list = events.get();
  VstIntPtr result = 0;
  // The work writes to result and reads list by reference, so it has to finish before this
  // function goes on.
  onAudioThread([&] {
    AudioCallScope watched;
    result = effect->dispatcher(effect, effProcessEvents, 0, 0, list, 0.0f);
  });
  // Only an answer of exactly 1 counts as accepted.
  return result == 1;
}

bool Plugin::sendMidi(uint8_t status, uint8_t data1, uint8_t data2, int offset) {
  VstEventList events;
  events.addMidi(offset, status, data1, data2);
  return sendEvents(events);
}

bool Plugin::sendSysEx(const std::vector<uint8_t>& bytes, int offset) {
  VstEventList events;
  events.addSysEx(offset, bytes);
  return sendEvents(events);
}

}  // namespace sim
