/*
 * Keeps a plug-in's parameter list, channel layout, scratch buffers and GUI, and turns a host's
 * audio block into calls of ProcessDoubleReplacing, which works in doubles whatever the host's
 * sample format. The constructor fixes the number of channels from the layout text. Connections
 * and block size may change later, and each such change aims the unconnected channels' pointers in
 * inData_ and outData_ at their scratch buffers again. ProcessHostBlock cuts a block into pieces
 * that fit those buffers, and each piece sets the pointers of both lists before processing.
 */
#include "kit/IPlugBase.h"

#include "kit/BlockPieces.h"
#include "kit/IGraphics.h"
#include "kit/SampleConversion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

IPlugBase::IPlugBase(int nParams, const char* channelIOText, int nPresets, const char* effectName,
                     const char* productName, const char* vendorName, int vendorVersion, int uniqueID,
                     int manufacturerID, int latency, bool doesMidi, bool doesChunks, bool isInstrument, int api)
    : uniqueID_(uniqueID),
      manufacturerID_(manufacturerID),
      vendorVersion_(vendorVersion),
      api_(api),
      doesChunks_(doesChunks),
      isInstrument_(isInstrument),
      doesMidi_(doesMidi),
      latency_(latency) {
  // These parameters start undefined, with type kNone, until an Init call gives them a type, name
  // and range.
  InsertParams(0, nParams);
  presets_.resize(static_cast<std::size_t>(std::max(0, nPresets)));
  kit::CopyText(effectName_, effectName);
  kit::CopyText(productName_, productName);
  kit::CopyText(vendorName_, vendorName);
  ParseChannelIO(channelIOText);

  // Each side takes its largest count over all pairs, so the two together need not be a listed
  // layout: "1-6 2-2" makes 2 inputs and 6 outputs. LegalIO still judges by the pairs themselves.
  int nIn = 0, nOut = 0;
  for (const ChannelIOPair& pair : channelIOPairs_) {
    nIn = std::max(nIn, pair.nIn);
    nOut = std::max(nOut, pair.nOut);
  }
  inChannels_.resize(static_cast<std::size_t>(nIn));
  outChannels_.resize(static_cast<std::size_t>(nOut));
  // Scratch buffers always hold at least one frame, so that every channel has
  // a valid buffer before the block size is known.
  for (InChannel& channel : inChannels_) channel.scratch.assign(1, 0.0);
  for (OutChannel& channel : outChannels_) channel.scratch.assign(1, 0.0);
  inData_.assign(inChannels_.size(), nullptr);
  outData_.assign(outChannels_.size(), nullptr);
  PointUnconnectedChannelsAtScratch();
}

// The GUI is owned here. This body runs before the members are destroyed, so the GUI goes while
// the parameters and the lock still exist.
IPlugBase::~IPlugBase() { delete graphics_; }

// "%d-%d" pairs separated by single blanks; a pair that cannot be read counts as 0-0.
void IPlugBase::ParseChannelIO(const char* text) {
  if (!text) return;
  const char* p = text;
  while (*p) {
    int nIn = 0, nOut = 0;
    // A half-read pair such as "2-x" has already stored 2 in nIn, so both counts are reset.
    if (std::sscanf(p, "%d-%d", &nIn, &nOut) != 2) nIn = nOut = 0;
    channelIOPairs_.push_back({std::max(0, nIn), std::max(0, nOut)});
    const char* blank = std::strchr(p, ' ');
    if (!blank) break;
    p = blank + 1;
  }
}

// --- Default hooks.

void IPlugBase::Reset() { PluginLockGuard guard(lock_); }

// Only takes and releases the lock. SetParameterFromGUI calls this hook with the lock already
// held, so the lock must let its holder enter again.
void IPlugBase::OnParamChange(int) { PluginLockGuard guard(lock_); }

void IPlugBase::OnActivate(bool) { PluginLockGuard guard(lock_); }

void IPlugBase::ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) {
  const int nIn = NInChannels(), nOut = NOutChannels();
  const std::size_t bytes = static_cast<std::size_t>(std::max(0, nFrames)) * sizeof(double);
  for (int i = 0; i < nOut; ++i) {
    if (i < nIn) {
      // Input and output may be the same buffer, as in ProcessFloatPiece, and then there is
      // nothing to copy. memmove also allows for buffers that partly overlap.
      if (inputs[i] != outputs[i]) std::memmove(outputs[i], inputs[i], bytes);
    } else {
      std::memset(outputs[i], 0, bytes);
    }
  }
}

void IPlugBase::ProcessMidiMsg(const IMidiMsg& msg) { SendMidiMsg(msg); }

bool IPlugBase::MidiNoteName(int, char* name) {
  if (name) name[0] = '\0';
  return false;
}

// This and UnserializeState are a pair: an override that adds data to one must read it back in the
// other, in the same order.
bool IPlugBase::SerializeState(ByteChunk& chunk) { return SerializeParams(chunk); }

int IPlugBase::UnserializeState(const ByteChunk& chunk, int startPos) { return UnserializeParams(chunk, startPos); }

void IPlugBase::SetParameterFromGUI(int paramIdx, double normalizedValue) {
  PluginLockGuard guard(lock_);
  IParam* param = GetParam(paramIdx);
  // An index outside the list ends here, before the host or the plug-in hears of a change.
  if (!param) return;
  param->SetNormalized(normalizedValue);
  InformHostOfParamChange(paramIdx, normalizedValue);
  OnParamChange(paramIdx);
}

void IPlugBase::AttachGraphics(IGraphics* graphics) {
  if (!graphics) return;
  PluginLockGuard guard(lock_);
  // The new GUI gets the current values before PrepDraw and before it replaces the old one. The
  // flag true goes with normalised values; RedrawParamControls sends plain values with false.
  for (int i = 0; i < NParams(); ++i) graphics->SetParameterFromPlug(i, params_[i]->GetNormalized(), true);
  graphics->PrepDraw();
  // Attaching the GUI that is already attached must not delete it.
  if (graphics_ != graphics) delete graphics_;
  graphics_ = graphics;
}

void IPlugBase::RedrawParamControls() {
  if (!graphics_) return;
  for (int i = 0; i < NParams(); ++i) graphics_->SetParameterFromPlug(i, params_[i]->Value(), false);
}

// --- Parameters.

void IPlugBase::InsertParam(int idx) { InsertParams(idx, 1); }

// The inserted parameters are made in one array that lives as long as any
// of them: a grid inserts tens of thousands at a time.
void IPlugBase::InsertParams(int idx, int count) {
  if (count <= 0) return;
  const int at = std::clamp(idx, 0, NParams());
  // Made before the list is touched, so if this throws the list holds no null entries.
  IParam* made = paramArrays_.Make(static_cast<std::size_t>(count));
  // The insertion may move the list's storage, so the new slots are reached through the iterator
  // it returns.
  const auto first = params_.insert(params_.begin() + at, static_cast<std::size_t>(count), nullptr);
  for (int i = 0; i < count; ++i) first[i] = made + i;
}

void IPlugBase::ReserveParams(int count) {
  if (count > 0) params_.reserve(static_cast<std::size_t>(count));
}

void IPlugBase::RemoveParam(int idx) { RemoveParams(idx, 1); }

void IPlugBase::RemoveParams(int idx, int count) {
  // All or nothing: with 5 parameters, removing 3 from index 3 does nothing, as only 2 are left
  // there. Subtracting idx, rather than adding it to count, keeps a huge count from overflowing.
  if (idx < 0 || count <= 0 || count > NParams() - idx) return;
  const auto first = params_.begin() + idx;
  const auto last = first + count;
  // Each parameter is released before the erase, which drops the pointers needed to do it.
  for (auto param = first; param != last; ++param) paramArrays_.Release(*param);
  params_.erase(first, last);
}

// --- Identity.

int IPlugBase::GetEffectVersion(bool decimal) const {
  return decimal ? VersionToDecimal(vendorVersion_) : vendorVersion_;
}

int IPlugBase::GetHostVersion(bool decimal) const { return decimal ? VersionToDecimal(hostVersion_) : hostVersion_; }

void IPlugBase::SetHost(const char* productString, int version) {
  host_ = LookUpHost(productString);
  hostVersion_ = version;
}

// --- Channels.

int IPlugBase::NConnectedInChannels() const {
  return static_cast<int>(std::count_if(inChannels_.begin(), inChannels_.end(), [](auto& c) { return c.connected; }));
}

int IPlugBase::NConnectedOutChannels() const {
  return static_cast<int>(
      std::count_if(outChannels_.begin(), outChannels_.end(), [](auto& c) { return c.connected; }));
}

bool IPlugBase::IsInChannelConnected(int idx) const {
  return idx >= 0 && idx < NInChannels() && inChannels_[static_cast<std::size_t>(idx)].connected;
}

bool IPlugBase::IsOutChannelConnected(int idx) const {
  return idx >= 0 && idx < NOutChannels() && outChannels_[static_cast<std::size_t>(idx)].connected;
}

void IPlugBase::SetInputChannelConnections(int first, int count, bool connected) {
  // The part of the range outside the list is skipped: first -1 with count 3 touches channels 0
  // and 1.
  for (int i = std::max(0, first); i < first + count && i < NInChannels(); ++i) {
    InChannel& channel = inChannels_[static_cast<std::size_t>(i)];
    // An input that is no longer fed reads silence, not what it last held.
    if (channel.connected && !connected) std::fill(channel.scratch.begin(), channel.scratch.end(), 0.0);
    channel.connected = connected;
  }
  PointUnconnectedChannelsAtScratch();
}

void IPlugBase::SetOutputChannelConnections(int first, int count, bool connected) {
  for (int i = std::max(0, first); i < first + count && i < NOutChannels(); ++i) {
    // Unlike an input, an output needs no clearing: processing writes its buffer, and an
    // unconnected one is not copied to the host.
    outChannels_[static_cast<std::size_t>(i)].connected = connected;
  }
  PointUnconnectedChannelsAtScratch();
}

void IPlugBase::SetInputLabel(int idx, const char* label) {
  if (idx >= 0 && idx < NInChannels()) inChannels_[static_cast<std::size_t>(idx)].label = label ? label : "";
}

void IPlugBase::SetOutputLabel(int idx, const char* label) {
  if (idx >= 0 && idx < NOutChannels()) outChannels_[static_cast<std::size_t>(idx)].label = label ? label : "";
}

const char* IPlugBase::GetInputLabel(int idx) const {
  // The pointer leads into the stored string, so it may not outlive the next SetInputLabel for
  // this channel.
  return (idx >= 0 && idx < NInChannels()) ? inChannels_[static_cast<std::size_t>(idx)].label.c_str() : "";
}

const char* IPlugBase::GetOutputLabel(int idx) const {
  return (idx >= 0 && idx < NOutChannels()) ? outChannels_[static_cast<std::size_t>(idx)].label.c_str() : "";
}

bool IPlugBase::LegalIO(int nInputs, int nOutputs) const {
  // Both counts must match within one pair: with "1-1 2-2", 1 in and 2 out is refused, while -1 in
  // and 2 out is accepted. Without pairs nothing is legal.
  return std::any_of(channelIOPairs_.begin(), channelIOPairs_.end(), [&](const ChannelIOPair& pair) {
    return (nInputs < 0 || nInputs == pair.nIn) && (nOutputs < 0 || nOutputs == pair.nOut);
  });
}

void IPlugBase::SetBlockSize(int frames) {
  frames = std::max(0, frames);
  // An absurd size would allocate gigabytes per channel: the old buffers
  // stay, and larger blocks are processed in pieces of their size.
  if (frames == blockSize_ || frames > kMaxBlockSize) return;
  // Never empty, so that a block can always be processed in pieces.
  const std::size_t scratchFrames = static_cast<std::size_t>(std::max(1, frames));
  for (InChannel& channel : inChannels_) channel.scratch.assign(scratchFrames, 0.0);
  for (OutChannel& channel : outChannels_) channel.scratch.assign(scratchFrames, 0.0);
  blockSize_ = frames;
  // The assignments above may have moved the buffers, which would leave the old pointers dangling.
  PointUnconnectedChannelsAtScratch();
}

// Must agree with the size SetBlockSize gives the buffers. At block size 0 they hold one frame,
// and a piece length of 0 would get nowhere.
int IPlugBase::ScratchFrames() const { return std::max(1, blockSize_); }

void IPlugBase::PointUnconnectedChannelsAtScratch() {
  for (std::size_t i = 0; i < inChannels_.size(); ++i) {
    // Connected channels are left alone, because their pointers are set anew for each piece.
    if (!inChannels_[i].connected) inData_[i] = inChannels_[i].scratch.data();
  }
  for (std::size_t i = 0; i < outChannels_.size(); ++i) {
    if (!outChannels_[i].connected) outData_[i] = outChannels_[i].scratch.data();
  }
}

// --- Audio.

void IPlugBase::ProcessHostBlock(double** inputs, double** outputs, int nFrames) {
  kit::ForEachBlockPiece(nFrames, ScratchFrames(),
                         [&](int offset, int n) { ProcessPiece(inputs, outputs, offset, n); });
}

void IPlugBase::ProcessHostBlock(float** inputs, float** outputs, int nFrames, bool accumulate) {
  kit::ForEachBlockPiece(nFrames, ScratchFrames(),
                         [&](int offset, int n) { ProcessFloatPiece(inputs, outputs, offset, n, accumulate); });
}

namespace {

// The next host buffer, advanced to the piece; null when the host gave none.
template <typename Sample>
Sample* NextHostBuffer(Sample** buffers, int& next, int offset) {
  Sample* buffer = buffers ? buffers[next] : nullptr;
  // Counts even when the host's buffer is null, so that later channels keep their own places.
  ++next;
  return buffer ? buffer + offset : nullptr;
}

}  // namespace

void IPlugBase::ProcessPiece(double** inputs, double** outputs, int offset, int nFrames) {
  const std::size_t frames = static_cast<std::size_t>(nFrames);
  int next = 0;
  for (std::size_t i = 0; i < inChannels_.size(); ++i) {
    InChannel& channel = inChannels_[i];
    // The host's list holds connected channels only, so an unconnected one must not advance next.
    // With inputs 0 and 2 connected, channel 2 takes the host's buffer 1.
    double* host = channel.connected ? NextHostBuffer(inputs, next, offset) : nullptr;
    // A connected input without a host buffer reads silence; its scratch may still hold samples
    // from an earlier piece.
    if (channel.connected && !host) std::fill_n(channel.scratch.begin(), frames, 0.0);
    inData_[i] = host ? host : channel.scratch.data();
  }
  next = 0;
  for (std::size_t i = 0; i < outChannels_.size(); ++i) {
    OutChannel& channel = outChannels_[i];
    double* host = channel.connected ? NextHostBuffer(outputs, next, offset) : nullptr;
    // An output without a host buffer still gets a valid place to write, and what lands there is
    // dropped.
    outData_[i] = host ? host : channel.scratch.data();
  }
  ProcessDoubleReplacing(inData_.data(), outData_.data(), nFrames);
}

void IPlugBase::ProcessFloatPiece(float** inputs, float** outputs, int offset, int nFrames, bool accumulate) {
  const std::size_t frames = static_cast<std::size_t>(nFrames);
  int next = 0;
  for (std::size_t i = 0; i < inChannels_.size(); ++i) {
    InChannel& channel = inChannels_[i];
    if (channel.connected) {
      const float* host = NextHostBuffer(inputs, next, offset);
      if (host) {
        kit::FloatsToDoubles(host, channel.scratch.data(), frames);
      } else {
        std::fill_n(channel.scratch.begin(), frames, 0.0);
      }
    }
    inData_[i] = channel.scratch.data();
  }
  // Processed in place: an output works in its connected input's doubles,
  // which the next block widens afresh, so that no sample is copied between
  // scratch buffers. An unconnected input's silence is never written over.
  for (std::size_t i = 0; i < outChannels_.size(); ++i) {
    const bool inPlace = i < inChannels_.size() && inChannels_[i].connected;
    outData_[i] = inPlace ? inChannels_[i].scratch.data() : outChannels_[i].scratch.data();
  }

  // Where input i is connected, inData_[i] and outData_[i] are the same buffer here. An override
  // must therefore read what it needs of input i before it writes output i.
  ProcessDoubleReplacing(inData_.data(), outData_.data(), nFrames);

  next = 0;
  for (std::size_t i = 0; i < outChannels_.size(); ++i) {
    // Skipped before NextHostBuffer is called, so the outputs take the host's buffers in the same
    // order as in ProcessPiece.
    if (!outChannels_[i].connected) continue;
    float* host = NextHostBuffer(outputs, next, offset);
    if (!host) continue;
    if (accumulate) {
      kit::AddDoublesToFloats(outData_[i], host, frames);
    } else {
      kit::DoublesToFloats(outData_[i], host, frames);
    }
  }
}
