// REAPER's configuration variables as get_config_var answers them: a pointer
// to the variable's bytes and their count. The address stays the same while
// the variable keeps its size, so a plug-in may write through it as it does
// in REAPER.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace sim {

class ConfigVars {
 public:
  // Present from the start, as in a fresh REAPER: "stopprojlen" 1,
  // "promptendrec" 1, "offlineinact" 1, "vstfullstate" 0x81, "projrecmode" 1,
  // "trimmidionsplit" 0 (ints) and "projdefrecpath" (an empty 4096-byte text).
  // "reccfg" is absent until a test sets it.
  ConfigVars();

  // get_config_var: null (and *size untouched) for an unknown name.
  void* find(const char* name, int* size);

  void set(const std::string& name, const void* bytes, size_t size);
  template <typename T>
  void setValue(const std::string& name, const T& value) {
    set(name, &value, sizeof value);
  }
  void setText(const std::string& name, const std::string& text, size_t capacity);
  void remove(const std::string& name) { vars_.erase(name); }
  bool has(const std::string& name) const { return vars_.count(name) != 0; }

  // The variable's value; T{} when absent or of another size.
  template <typename T>
  T value(const std::string& name) const {
    auto it = vars_.find(name);
    T result{};
    if (it != vars_.end() && it->second.size() == sizeof(T)) std::memcpy(&result, it->second.data(), sizeof(T));
    return result;
  }
  std::vector<uint8_t> bytes(const std::string& name) const;

 private:
  std::map<std::string, std::vector<uint8_t>> vars_;
};

}  // namespace sim
