// What a chunk written back lost of the chunk it was set from: every line
// given must come back, in its order, with the same key and the same leading
// words (numbers compared as numbers). A line written back may have more
// fields after those (REAPER's rewrite of an older form into today's), and
// lines may come back that were not given.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace sim {

// One text per line given that did not come back; empty when none. Lines of
// the keys in `mayChange` must come back in their place, with any words.
std::vector<std::string> chunkLinesLost(const std::string& given, const std::string& written,
                                        const std::set<std::string>& mayChange = {});

}  // namespace sim
