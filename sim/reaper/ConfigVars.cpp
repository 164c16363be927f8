/*
 * Keeps each variable as a named byte buffer and hands out pointers into it, so a caller's writes
 * change the stored value directly. Both setters end in one resize and copy.
 */
#include "sim/reaper/ConfigVars.h"

#include <algorithm>

namespace sim {

ConfigVars::ConfigVars() {
  setValue<int>("stopprojlen", 1);
  setValue<int>("promptendrec", 1);
  setValue<int>("offlineinact", 1);
  setValue<int>("vstfullstate", 0x81);
  setValue<int>("projrecmode", 1);
  setValue<int>("trimmidionsplit", 0);
  setText("projdefrecpath", "", 4096);
}

void* ConfigVars::find(const char* name, int* size) {
  if (!name) return nullptr;
  auto it = vars_.find(name);
  if (it == vars_.end()) return nullptr;
  if (size) *size = static_cast<int>(it->second.size());
  return it->second.data();
}

void ConfigVars::set(const std::string& name, const void* bytes, size_t size) {
  std::vector<uint8_t>& storage = vars_[name];
  storage.resize(size);  // same size, same address
  // An empty vector's data may be null, so nothing is copied for size 0.
  if (size) std::memcpy(storage.data(), bytes, size);
}

void ConfigVars::setText(const std::string& name, const std::string& text, size_t capacity) {
  // The extra byte ends the text: "abc" with capacity 2 takes 4 bytes, and spare capacity stays
  // zero.
  std::vector<uint8_t> bytes(std::max(capacity, text.size() + 1), 0);
  std::memcpy(bytes.data(), text.data(), text.size());
  set(name, bytes.data(), bytes.size());
}

std::vector<uint8_t> ConfigVars::bytes(const std::string& name) const {
  auto it = vars_.find(name);
  return it == vars_.end() ? std::vector<uint8_t>() : it->second;
}

}  // namespace sim
