/*
 * Wraps a plug-in instance with its floating editor window and turns its state into bytes and
 * back. saveState puts a kind tag in front, and loadState goes by that tag alone to choose between
 * chunk and parameter values. An FX made without a plug-in shows no window, saves an empty state
 * and refuses to load one.
 */
#include "sim/reaper/Fx.h"

#include <cstring>
#include <stdexcept>

namespace sim {

namespace {

// These numbers are written into saved states, so changing one makes loadState misread states
// saved earlier.
enum StateKind : uint32_t { kParameterValues = 0, kBankChunk = 1, kProgramChunk = 2 };

void appendWord(std::vector<uint8_t>& bytes, uint32_t word) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
}

// Lowest byte first, matching appendWord. The caller must make sure that four bytes exist from pos
// on.
uint32_t readWord(const std::vector<uint8_t>& bytes, size_t pos) {
  uint32_t word = 0;
  for (int i = 0; i < 4; ++i) word |= static_cast<uint32_t>(bytes[pos + i]) << (8 * i);
  return word;
}

}  // namespace

Fx::Fx(std::unique_ptr<Plugin> plugin, PluginInfo info, const GUID& guid)
    : plugin_(std::move(plugin)), info_(std::move(info)), guid_(guid) {}

Fx::Fx(PluginInfo info, const GUID& guid, std::string keptBlock)
    : info_(std::move(info)), guid_(guid), keptBlock_(std::move(keptBlock)) {
  offline = true;
}

Fx::~Fx() { hideFloatingWindow(); }

bool Fx::showFloatingWindow(bool pumpWhenOpen) {
  if (floatingWindow_) return true;
  if (!plugin_) return false;
  try {
    floatingWindow_ = std::make_unique<Editor>(*plugin_, 100, 100, pumpWhenOpen);
  } catch (const std::runtime_error&) {
    // An Editor that throws is never stored, so floatingWindow_ stays null and a later call tries
    // again.
    return false;
  }
  return true;
}

// reset() clears the member before it deletes the editor: a plug-in that
// hides its own window again while closing finds it hidden already.
void Fx::hideFloatingWindow() { floatingWindow_.reset(); }

std::vector<uint8_t> Fx::saveState(bool fullState) {
  std::vector<uint8_t> state;
  if (!plugin_) return state;
  if (plugin_->flags() & effFlagsProgramChunks) {
    appendWord(state, fullState ? kBankChunk : kProgramChunk);
    // getChunk's argument asks for the program chunk, hence the negation.
    const std::vector<uint8_t> chunk = plugin_->getChunk(!fullState);
    state.insert(state.end(), chunk.begin(), chunk.end());
    return state;
  }
  appendWord(state, kParameterValues);
  for (int i = 0; i < plugin_->numParams(); ++i) {
    const float value = plugin_->getParameter(i);
    uint32_t word;
    // The float's bits are copied unrounded: 1.0f is 0x3F800000, stored as 00 00 80 3F.
    std::memcpy(&word, &value, sizeof word);
    appendWord(state, word);
  }
  return state;
}

bool Fx::loadState(const std::vector<uint8_t>& state) {
  if (!plugin_ || state.size() < 4) return false;
  const uint32_t kind = readWord(state, 0);
  if (kind == kBankChunk || kind == kProgramChunk) {
    if (!(plugin_->flags() & effFlagsProgramChunks)) return false;
    return plugin_->setChunk(std::vector<uint8_t>(state.begin() + 4, state.end()), kind == kProgramChunk);
  }
  if (kind != kParameterValues) return false;
  // Three parameters make 16 bytes, and (16 - 4) / 4 gives 3 again. If the counts differ, only the
  // parameters both sides have are set.
  const int count = static_cast<int>((state.size() - 4) / 4);
  for (int i = 0; i < count && i < plugin_->numParams(); ++i) {
    const uint32_t word = readWord(state, 4 + 4 * static_cast<size_t>(i));
    float value;
    std::memcpy(&value, &word, sizeof value);
    plugin_->setParameter(i, value);
  }
  return true;
}

bool Fx::sendsMidi() {
  if (!plugin_) return false;
  if (sendsMidi_ < 0) {
    char sendEvents[] = "sendVstEvents";
    char sendMidi[] = "sendVstMidiEvent";
    // Only a positive answer counts as yes. The result, 0 or 1, replaces the -1, so the plug-in is
    // not asked again.
    sendsMidi_ = plugin_->dispatch(effCanDo, 0, 0, sendEvents) > 0 || plugin_->dispatch(effCanDo, 0, 0, sendMidi) > 0;
  }
  return sendsMidi_ == 1;
}

}  // namespace sim
