#include "sim/reaper/InfoKeyCache.h"

#include <string_view>

namespace sim {

// Only names of the table are remembered: any other name is looked up by
// name wherever it is kept, and is seldom asked for.
std::optional<InfoKey> InfoKeyCache::findAndRemember(const char* name) {
  const std::optional<InfoKey> key = findInfoKey(std::string_view(name));
  if (key) entries_[slotOf(name)] = {name, *key};
  return key;
}

}  // namespace sim
