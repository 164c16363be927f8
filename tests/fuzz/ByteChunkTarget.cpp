// Byte chunks and preset banks. The bytes are read value by value as the
// state readers do, then handed to a kit plug-in as a bank and as a program;
// every program is visited, and the bank it saves must load into a fresh
// plug-in and save to the same bytes.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/ByteChunk.h"
#include "kit/VstEntry.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/kit/testplug/KitTestPlug.h"

namespace gridlark::fuzz {

namespace {

constexpr VstInt32 kBank = 0;
constexpr VstInt32 kProgram = 1;

VstIntPtr VSTCALLBACK quietHost(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float) { return 0; }

class KitPlug {
 public:
  KitPlug() : effect_(CreateVstEffect<KitTestPlug>(quietHost)) {
    if (!effect_) std::abort();
  }
  ~KitPlug() { dispatch(effClose); }
  KitPlug(const KitPlug&) = delete;
  KitPlug& operator=(const KitPlug&) = delete;

  VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr) {
    return effect_->dispatcher(effect_, opcode, index, value, ptr, 0.0f);
  }
  void load(VstInt32 which, std::vector<uint8_t> bytes) {
    dispatch(effSetChunk, which, static_cast<VstIntPtr>(bytes.size()), bytes.data());
  }
  std::vector<uint8_t> save(VstInt32 which) {
    void* data = nullptr;
    const VstIntPtr size = dispatch(effGetChunk, which, 0, &data);
    if (size <= 0 || !data) return {};
    const auto* bytes = static_cast<const uint8_t*>(data);
    return {bytes, bytes + size};
  }
  void visitEveryProgram() {
    // The kit copies preset names of up to 255 characters; REAPER's buffers
    // hold them, and this host gives the same.
    char name[256] = {};
    for (int program = 0; program < effect_->numPrograms; ++program) {
      dispatch(effSetProgram, 0, program);
      dispatch(effGetProgramName, 0, 0, name);
      dispatch(effGetProgramNameIndexed, program, 0, name);
    }
  }

 private:
  AEffect* effect_;
};

// Reads as the state readers do: a selector byte, then a string, an int or a
// double, until a read fails.
void readValueByValue(const ByteChunk& chunk) {
  int pos = 0;
  uint8_t selector = 0;
  while (pos >= 0 && (pos = chunk.Get(&selector, pos)) >= 0) {
    std::string text;
    int32_t number = 0;
    double value = 0.0;
    switch (selector % 3) {
      case 0: pos = chunk.GetStr(text, pos); break;
      case 1: pos = chunk.Get(&number, pos); break;
      default: pos = chunk.Get(&value, pos); break;
    }
    if (pos > chunk.Size()) std::abort();
  }
}

}  // namespace

void byteChunk(Input input) {
  const std::vector<uint8_t> bytes(input.begin(), input.end());
  ByteChunk chunk;
  chunk.PutBytes(bytes.data(), static_cast<int>(bytes.size()));
  readValueByValue(chunk);

  std::vector<uint8_t> bank;
  {
    KitPlug plug;
    plug.load(kProgram, bytes);
    plug.load(kBank, bytes);
    plug.visitEveryProgram();
    plug.save(kProgram);
    bank = plug.save(kBank);
  }
  KitPlug fresh;
  fresh.load(kBank, bank);
  if (fresh.save(kBank) != bank) {
    std::fprintf(stderr, "a saved bank does not survive a reload (%zu bytes)\n", bank.size());
    std::abort();
  }
}

}  // namespace gridlark::fuzz
