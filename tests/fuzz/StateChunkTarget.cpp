// The saved state as REAPER hands it back from a project file: as the
// program's chunk and as a bank, to an instance that then saves again. What
// it saves must load into a fresh instance and save the same JSON again (the
// parameter values that follow it hold each instance's own ID).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzSession.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/scenarios/GridlarkInstance.h"

namespace gridlark::fuzz {

namespace {

constexpr VstInt32 kBank = 0;
constexpr VstInt32 kProgram = 1;

void load(AEffect* effect, VstInt32 which, const std::vector<uint8_t>& bytes) {
  // The plug-in may not keep the host's buffer, nor write into it.
  std::vector<uint8_t> copy = bytes;
  effect->dispatcher(effect, effSetChunk, which, static_cast<VstIntPtr>(copy.size()), copy.data(), 0.0f);
  settleSession();
}

std::vector<uint8_t> save(AEffect* effect, VstInt32 which) {
  void* data = nullptr;
  const VstIntPtr size = effect->dispatcher(effect, effGetChunk, which, 0, &data, 0.0f);
  if (size <= 0 || !data) return {};
  const auto* bytes = static_cast<const uint8_t*>(data);
  return {bytes, bytes + size};
}

// The JSON of a saved program chunk: after the kit's header, a length and
// the text.
std::string jsonOf(const std::vector<uint8_t>& saved) {
  constexpr size_t kHeader = 8;
  int32_t length = 0;
  if (saved.size() < kHeader + sizeof length) return {};
  std::memcpy(&length, saved.data() + kHeader, sizeof length);
  const size_t start = kHeader + sizeof length;
  if (length < 0 || static_cast<size_t>(length) > saved.size() - start) return {};
  return {reinterpret_cast<const char*>(saved.data()) + start, static_cast<size_t>(length)};
}

}  // namespace

void stateChunk(Input input) {
  session();
  const std::vector<uint8_t> bytes(input.begin(), input.end());
  std::vector<uint8_t> saved;
  {
    test::GridlarkInstance plug;
    load(plug.effect(), kProgram, bytes);
    saved = save(plug.effect(), kProgram);
    load(plug.effect(), kBank, bytes);
    save(plug.effect(), kBank);
  }
  settleSession();
  if (saved.empty()) return;

  std::vector<uint8_t> savedAgain;
  {
    test::GridlarkInstance fresh;
    load(fresh.effect(), kProgram, saved);
    savedAgain = save(fresh.effect(), kProgram);
  }
  settleSession();
  if (jsonOf(savedAgain) != jsonOf(saved)) {
    std::fprintf(stderr, "a saved state does not survive a reload:\n%s\nbecame\n%s\n", jsonOf(saved).c_str(),
                 jsonOf(savedAgain).c_str());
    std::abort();
  }
}

}  // namespace gridlark::fuzz
