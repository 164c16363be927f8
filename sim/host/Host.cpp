/*
 * Answers the calls plug-ins make to their host. Each call enters at route, is matched to an
 * instance and its host by dispatch, and is decided in answer, which logs it or reads the host's
 * settings. The settings are shared between the main and audio threads and are guarded by mutex_.
 * Hooks, observers and providers are copied under that lock and called after its release, so they
 * may call the host's setters and getters themselves. A separate mutex guards the process-wide
 * list of live hosts.
 */
#include "sim/host/Host.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "sim/host/EffectRegistry.h"
#include "sim/host/HostTime.h"
#include "sim/host/Plugin.h"

namespace sim {

namespace {

std::mutex& hostsMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<Host*>& liveHosts() {
  static std::vector<Host*> hosts;
  return hosts;
}

// The last of the live hosts, kept beside the list for the host callback,
// which asks for it at every call of a plug-in made without a loader.
std::atomic<Host*> newestHost{nullptr};

// Call with hostsMutex() held. After hosts A and B are made this is B; when B goes it is A again,
// and null after the last.
void noteNewestHost() {
  newestHost.store(liveHosts().empty() ? nullptr : liveHosts().back(), std::memory_order_release);
}

// Host strings are copied into the plug-in's buffer with the VST limits.
void copyHostString(void* ptr, const std::string& text, size_t capacity) {
  if (!ptr) return;
  auto* out = static_cast<char*>(ptr);
  // One byte is kept for the terminator: with a capacity of 64, a text of 70 characters is cut to
  // 63. The plug-in's buffer must have room for the full capacity.
  const size_t n = std::min(text.size(), capacity - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

}  // namespace

Host::Host() : audioThread_(std::make_unique<AudioThread>()) {
  for (const char* capability : {"sendVstEvents", "sendVstMidiEvent", "sendVstTimeInfo", "receiveVstEvents",
                                 "receiveVstMidiEvent", "sizeWindow", "acceptIOChanges"})
    canDo_[capability] = 1;
  std::lock_guard lock(hostsMutex());
  // Done last, because from here on a callback on another thread can reach this host, and canDo_
  // must be filled by then.
  liveHosts().push_back(this);
  noteNewestHost();
}

Host::~Host() {
  {
    std::lock_guard lock(hostsMutex());
    // Leaves the list first, so calls that belong to no known instance stop coming here before the
    // teardown begins.
    std::erase(liveHosts(), this);
    noteNewestHost();
  }
  std::set<Plugin*> remaining;
  {
    std::lock_guard lock(mutex_);
    // Taken out under the lock but closed without it: close() can run plug-in code that calls back
    // into this host, and those answers take mutex_ again.
    remaining.swap(plugins_);
  }
  for (Plugin* plugin : remaining) {
    plugin->close();
    // Cleared only after close(), so calls made while closing still reach this host. Later ones go
    // to the newest live host.
    plugin->host_ = nullptr;
  }
}

Host* Host::current() { return newestHost.load(std::memory_order_acquire); }

audioMasterCallback Host::callback() { return &Host::route; }

VstIntPtr Host::route(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  return HostTime::call<&Host::dispatch>(effect, opcode, index, value, ptr, opt);
}

// Tries three owners in turn: the instance registered for the effect, the plug-in being loaded on
// this thread (its effect is not registered while the entry point runs), and the newest host,
// which answers without an instance. With no host alive the answer is 0, even to the version
// question.
VstIntPtr Host::dispatch(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  Plugin* plugin = effect_registry::find(effect);
  if (!plugin) plugin = effect_registry::LoadingScope::current();
  if (plugin && plugin->host_) return plugin->host_->answer(plugin, effect, opcode, index, value, ptr, opt);
  if (Host* host = Host::current()) return host->answer(nullptr, effect, opcode, index, value, ptr, opt);
  return 0;
}

void Host::setSampleRate(double rate) {
  std::lock_guard lock(mutex_);
  sampleRate_ = rate;
}

double Host::sampleRate() const {
  std::lock_guard lock(mutex_);
  return sampleRate_;
}

void Host::setBlockSize(int frames) {
  std::lock_guard lock(mutex_);
  blockSize_ = frames;
}

int Host::blockSize() const {
  std::lock_guard lock(mutex_);
  return blockSize_;
}

void Host::setProductString(const std::string& product) {
  std::lock_guard lock(mutex_);
  product_ = product;
}

std::string Host::productString() const {
  std::lock_guard lock(mutex_);
  return product_;
}

void Host::setVendorString(const std::string& vendor) {
  std::lock_guard lock(mutex_);
  vendor_ = vendor;
}

void Host::setVendorVersion(int version) {
  std::lock_guard lock(mutex_);
  vendorVersion_ = version;
}

void Host::setCanDo(const std::string& capability, VstIntPtr answer) {
  std::lock_guard lock(mutex_);
  // A zero is stored as absence, since audioMasterCanDo answers 0 for a missing name anyway.
  // Negative answers are kept and passed on as they are.
  if (answer)
    canDo_[capability] = answer;
  else
    canDo_.erase(capability);
}

void Host::setOfflineRendering(bool offline) {
  std::lock_guard lock(mutex_);
  offline_ = offline;
}

void Host::setTransport(const Transport& transport) {
  std::lock_guard lock(mutex_);
  transport_ = transport;
}

Transport Host::transport() const {
  std::lock_guard lock(mutex_);
  return transport_;
}

void Host::setTimeInfoProvider(TimeInfoProvider provider) {
  std::lock_guard lock(mutex_);
  timeInfoProvider_ = std::move(provider);
}

void Host::setApiResolver(ApiResolver resolver) {
  std::lock_guard lock(mutex_);
  apiResolver_ = std::move(resolver);
}

void Host::setParamListHook(ParamListHook hook) {
  std::lock_guard lock(mutex_);
  paramListHook_ = std::move(hook);
}

void Host::setVendorSpecificHook(VendorSpecificHook hook) {
  std::lock_guard lock(mutex_);
  vendorSpecificHook_ = std::move(hook);
}

void Host::setCallObserver(CallObserver observer) {
  std::lock_guard lock(mutex_);
  // Relaxed order is enough, as notifyObserver looks at callObserver_ again under the lock.
  hasCallObserver_.store(static_cast<bool>(observer), std::memory_order_relaxed);
  callObserver_ = std::move(observer);
}

void Host::setCloseObserver(CloseObserver observer) {
  std::lock_guard lock(mutex_);
  closeObserver_ = std::move(observer);
}

void Host::notifyClosing(Plugin& plugin) {
  CloseObserver observer;
  {
    std::lock_guard lock(mutex_);
    // The copy keeps the observer alive for this call even if another thread replaces it
    // meanwhile.
    observer = closeObserver_;
  }
  if (observer) observer(plugin);
}

void Host::addPluginDirectory(const std::string& directory) {
  std::lock_guard lock(mutex_);
  pluginDirectories_.push_back(directory);
}

std::vector<std::string> Host::pluginDirectories() const {
  std::lock_guard lock(mutex_);
  return pluginDirectories_;
}

void Host::attach(Plugin* plugin) {
  std::lock_guard lock(mutex_);
  plugins_.insert(plugin);
}

void Host::detach(Plugin* plugin) {
  std::lock_guard lock(mutex_);
  plugins_.erase(plugin);
}

void Host::notifyObserver(Plugin* plugin, const HostCall& call) {
  CallObserver observer;
  {
    std::lock_guard lock(mutex_);
    // Copied only when there is one: the copy could allocate, and plug-ins
    // call the host from the audio thread in every block.
    if (!callObserver_) return;
    observer = callObserver_;
  }
  observer(plugin, call);
}

VstIntPtr Host::answer(Plugin* plugin, AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                       float opt) {
  // Calls with no known instance are logged with the host itself.
  SharedHostLog& log = plugin ? plugin->log_ : unattributed_;

  if (opcode == kReaperApiLookupOpcode) {
    // REAPER's function lookup needs both its opcode and its index, with the function's name in
    // `ptr`. A 0 tells the plug-in that the function does not exist.
    if (index != kReaperApiLookupIndex || !ptr) return 0;
    ApiResolver resolver;
    {
      std::lock_guard lock(mutex_);
      resolver = apiResolver_;
    }
    return resolver ? reinterpret_cast<VstIntPtr>(resolver(static_cast<const char*>(ptr))) : 0;
  }

  switch (opcode) {
    case audioMasterAutomate:
      record(plugin, log, {HostCallKind::Automate, index, opt});
      return 0;
    case audioMasterVersion:
      return kVstVersion;
    case audioMasterWantMidi:
      record(plugin, log, {HostCallKind::WantMidi, 0, static_cast<double>(value)});
      return 1;
    case audioMasterGetTime:
      // For this opcode `value` holds the flags of the time fields the plug-in wants.
      return timeInfo(effect, static_cast<VstInt32>(value));
    case audioMasterProcessEvents:
      recordEvents(log, static_cast<const VstEvents*>(ptr));
      return 1;
    case audioMasterIOChanged:
      record(plugin, log, {HostCallKind::IOChanged});
      return 1;
    case audioMasterSizeWindow:
      // The wish is logged and granted, but no window is resized here.
      record(plugin, log, {HostCallKind::SizeWindow, index, 0.0, 0, static_cast<int>(value)});
      return 1;
    case audioMasterGetSampleRate:
      // The answer is an integer, so a fraction is lost: 22050.5 becomes 22050. sampleRate() and
      // blockSize() take mutex_ themselves, so it must not be held in these two cases.
      return static_cast<VstIntPtr>(sampleRate());
    case audioMasterGetBlockSize:
      return blockSize();
    case audioMasterGetCurrentProcessLevel: {
      // The calling thread decides first: off the audio threads the level is user, even while the
      // host renders offline.
      if (!AudioThread::onAnyAudioThread()) return kVstProcessLevelUser;
      std::lock_guard lock(mutex_);
      return offline_ ? kVstProcessLevelOffline : kVstProcessLevelRealtime;
    }
    case audioMasterGetAutomationState:
      return 1;  // automation off
    case audioMasterGetVendorString: {
      std::lock_guard lock(mutex_);
      copyHostString(ptr, vendor_, kVstMaxVendorStrLen);
      return ptr ? 1 : 0;
    }
    case audioMasterGetProductString: {
      std::lock_guard lock(mutex_);
      copyHostString(ptr, product_, kVstMaxProductStrLen);
      return ptr ? 1 : 0;
    }
    case audioMasterGetVendorVersion: {
      std::lock_guard lock(mutex_);
      return vendorVersion_;
    }
    case audioMasterVendorSpecific:
      return vendorSpecific(plugin, log, effect, index, value, ptr, opt);
    case audioMasterCanDo: {
      if (!ptr) return 0;
      std::lock_guard lock(mutex_);
      auto it = canDo_.find(static_cast<const char*>(ptr));
      return it == canDo_.end() ? 0 : it->second;
    }
    case audioMasterGetLanguage:
      return 1;  // English
    case audioMasterUpdateDisplay:
      record(plugin, log, {HostCallKind::UpdateDisplay});
      return 1;
    case audioMasterBeginEdit:
      record(plugin, log, {HostCallKind::BeginEdit, index});
      return 1;
    case audioMasterEndEdit:
      record(plugin, log, {HostCallKind::EndEdit, index});
      return 1;
    default:
      return 0;
  }
}

VstIntPtr Host::timeInfo(AEffect* effect, VstInt32 requestedFlags) {
  // Each thread gets its own answer, valid until that thread asks again, so the
  // main and audio threads never overwrite each other's time info.
  thread_local VstTimeInfo answerBuffer;
  TimeInfoProvider provider;
  Transport transport;
  double rate;
  {
    std::lock_guard lock(mutex_);
    // All three are copied under one lock, so the position and the sample rate belong to the same
    // moment.
    provider = timeInfoProvider_;
    transport = transport_;
    rate = sampleRate_;
  }
  // A provider replaces the transport altogether; the host's transport and rate then play no part.
  // The flag filter below applies to both.
  const VstTimeInfo info = provider ? provider(effect) : transport.toTimeInfo(rate);
  answerBuffer = filterTimeInfo(info, requestedFlags);
  return reinterpret_cast<VstIntPtr>(&answerBuffer);
}

void Host::recordEvents(SharedHostLog& log, const VstEvents* events) {
  if (!events) return;
  // In the VST 2 layout the array is declared short and runs on past its declared end, so it is
  // walked through a pointer up to numEvents.
  VstEvent* const* list = events->events;
  for (VstInt32 i = 0; i < events->numEvents; ++i) {
    const VstEvent* event = list[i];
    if (!event) continue;
    if (event->type == kVstMidiType) {
      const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
      // Copied by value, since the event is the plug-in's memory. The casts matter where char is
      // signed: a note-on status of 0x90 would otherwise read as -112 instead of 144.
      log.add(MidiOut{midi->deltaFrames, static_cast<uint8_t>(midi->midiData[0]),
                      static_cast<uint8_t>(midi->midiData[1]), static_cast<uint8_t>(midi->midiData[2])});
    } else if (event->type == kVstSysExType) {
      const auto* sysex = reinterpret_cast<const VstMidiSysexEvent*>(event);
      SysExOut out{sysex->deltaFrames, {}};
      // A dump that is null or has no positive length is still logged, with empty bytes.
      if (sysex->sysexDump && sysex->dumpBytes > 0)
        out.bytes.assign(reinterpret_cast<const uint8_t*>(sysex->sysexDump),
                         reinterpret_cast<const uint8_t*>(sysex->sysexDump) + sysex->dumpBytes);
      log.add(std::move(out));
    }
  }
}

VstIntPtr Host::vendorSpecific(Plugin* plugin, SharedHostLog& log, AEffect* effect, VstInt32 index, VstIntPtr value,
                               void* ptr, float opt) {
  // The parameter list notice is told apart by index and value together. With a null `ptr` there
  // is no range to read, and the call is treated as any other vendor call.
  if (index == kReaperParamListIndex && value == audioMasterAutomate && ptr) {
    int32_t range[2];
    // `ptr` must point to two 32-bit integers. Copying the bytes makes no demand on their
    // alignment.
    std::memcpy(range, ptr, sizeof range);
    record(plugin, log, {HostCallKind::ParamListChanged, 0, 0.0, range[0], range[1]});
    ParamListHook hook;
    {
      std::lock_guard lock(mutex_);
      hook = paramListHook_;
    }
    if (hook) hook(effect, range[0], range[1]);
    // The notice counts as handled whether or not a hook is set.
    return 1;
  }
  record(plugin, log, {HostCallKind::VendorSpecific, index, static_cast<double>(value)});
  VendorSpecificHook hook;
  {
    std::lock_guard lock(mutex_);
    hook = vendorSpecificHook_;
  }
  // Logged above in either case, so a call without a hook leaves a trace though the plug-in gets
  // 0.
  return hook ? hook(effect, index, value, ptr, opt) : 0;
}

}  // namespace sim
