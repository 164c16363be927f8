#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace sim {

class Plugin;

// Prints what a host sees of a loaded plug-in: identity, unique ID, flags,
// category, channels, programs, parameters and the size of its state chunks.
void printPluginReport(Plugin& plugin, std::ostream& out);

// A unique ID as its four characters, most significant first, with '.' for
// any byte that is not printable.
std::string fourCharacterCode(int32_t id);

// The effect flags by name, unknown bits as "bit N"; "none" for 0.
std::string describeEffectFlags(int32_t flags);

std::string describeCategory(int category);

}  // namespace sim
