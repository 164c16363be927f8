// What plug-ins registered with REAPER through plugin_register, in order.
//
// plugin_register (name, info):
// - "API_x": publishes the function `info` under the name "x" for
//   plugin_getapi and the host-callback lookup; a later registration of the
//   same name replaces it, as REAPER keeps one function per name;
// - "command_id": `info` is the command's name; answers a command number,
//   the same one again for the same name;
// - any other name ("csurf_inst", "accelerator", "gaccel", "hookcommand",
//   "toggleaction", ...): stored with its pointer, duplicates included;
// - "-name": removes the registration of that name and pointer (for "API_x"
//   the name alone decides when `info` is null); answers 0 when there was none.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace sim {

struct Registration {
  std::string name;
  void* info;
};

class Registrations {
 public:
  static constexpr int kFirstCommandId = 53000;

  int add(const char* name, void* info);

  // Every registration in force, in registration order.
  const std::vector<Registration>& all() const { return list_; }
  // The infos registered under `name`, in order.
  std::vector<void*> find(const std::string& name) const;
  // The function registered as "API_" + name, or null.
  void* api(const std::string& name) const;
  // The command number given to a command name; 0 when none was.
  int commandId(const std::string& commandName) const;
  // Whether "command_id" gave out the number, to whatever name.
  bool isCommandId(int id) const { return id >= kFirstCommandId && id < nextCommandId_; }

 private:
  int remove(const std::string& name, void* info);

  std::vector<Registration> list_;
  std::map<std::string, int> commandIds_;
  int nextCommandId_ = kFirstCommandId;
};

}  // namespace sim
