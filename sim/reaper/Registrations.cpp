/*
 * Keeps what plug-ins register in two stores: a list in registration order, and a map from command
 * names to numbers. add() is the one entry point for changes and passes "-" names on to remove();
 * the other methods only read.
 */
#include "sim/reaper/Registrations.h"

#include <cstring>

namespace sim {

namespace {

bool isApi(const std::string& name) { return name.rfind("API_", 0) == 0; }

}  // namespace

int Registrations::add(const char* rawName, void* info) {
  if (!rawName || !*rawName) return 0;
  const std::string name = rawName;
  // Tested first, so "-command_id" reaches remove(), finds nothing in the list and answers 0:
  // command numbers are never withdrawn.
  if (name[0] == '-') return remove(name.substr(1), info);
  if (name == "command_id") {
    const char* commandName = static_cast<const char*>(info);
    if (!commandName || !*commandName) return 0;
    // emplace leaves a known name alone. The first name gets 53000, the second 53001, and the
    // first asked again still 53000.
    auto [it, added] = commandIds_.emplace(commandName, nextCommandId_);
    if (added) ++nextCommandId_;
    return it->second;
  }
  if (isApi(name)) {
    for (Registration& entry : list_) {
      if (entry.name == name) {
        // Replaced in place, so the entry keeps its position in the order.
        entry.info = info;
        return 1;
      }
    }
  }
  list_.push_back({name, info});
  return 1;
}

int Registrations::remove(const std::string& name, void* info) {
  // Searches from the newest, so of several identical registrations the latest goes first.
  for (auto it = list_.rbegin(); it != list_.rend(); ++it) {
    const bool matches = it->name == name && (it->info == info || (info == nullptr && isApi(name)));
    if (matches) {
      // A reverse iterator's base() lies one past its element, so stepping once more gives the
      // forward iterator erase needs.
      list_.erase(std::next(it).base());
      return 1;
    }
  }
  return 0;
}

std::vector<void*> Registrations::find(const std::string& name) const {
  std::vector<void*> infos;
  for (const Registration& entry : list_) {
    if (entry.name == name) infos.push_back(entry.info);
  }
  return infos;
}

void* Registrations::api(const std::string& name) const {
  for (const Registration& entry : list_) {
    if (entry.name == "API_" + name) return entry.info;
  }
  return nullptr;
}

int Registrations::commandId(const std::string& commandName) const {
  auto it = commandIds_.find(commandName);
  return it == commandIds_.end() ? 0 : it->second;
}

}  // namespace sim
